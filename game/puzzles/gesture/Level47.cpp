#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Events.h"
#include "game/core/GameManager.h"

namespace googly {

// Copy, paste: a long press on the batsman offers Copy, Copy offers Paste,
// and Paste puts a second batsman at the empty crease.
class Level47 : public Script {
public:
    std::vector<SceneObject*> buttons;  // the Copy bubble, the Paste bubble, the copy
    int touchTime = 0;                  // hold steps, not seconds
    bool isPressed = false;

    void Start() override { gameManager = FindFirst<GameManager>(); }
    void Update() override {
        if (input().touchCount() == 0) {
            touchTime = 0;
            isPressed = false;
        } else if (input().GetTouch(0).phase == TouchPhase::Stationary) {
            HoldStep();
        }
        // A held finger is the mouse too, so a still one counts twice a frame.
        if (input().GetMouseButton(0)) {
            HoldStep();
        } else {
            touchTime = 0;
            isPressed = false;
        }
    }
    void Copy() { Show(1); }
    void Paste() {
        Show(2);
        if (gameManager) gameManager->isGameComplete = true;
    }
    static void describe(ScriptClass<Level47>& c) {
        c.field("buttons", &Level47::buttons).handler("Copy", &Level47::Copy).handler("Paste", &Level47::Paste);
    }

private:
    void HoldStep() {
        touchTime += 1;
        if (touchTime >= 300) touchTime = 0;
        else if (touchTime > 100 && isPressed) Show(0);
    }
    void Show(size_t i) {
        if (i < buttons.size() && buttons[i]) buttons[i]->SetActive(true);
    }
    GameManager* gameManager = nullptr;
};
GOOGLY_REGISTER_SCRIPT(Level47);

// The object a long press has to start on.
class HoldButton : public Script, public PointerDownHandler, public PointerUpHandler {
public:
    void Start() override { level47 = FindFirst<Level47>(); }
    void OnPointerDown(PointerEvent&) override {
        if (level47) level47->isPressed = true;
    }
    void OnPointerUp(PointerEvent&) override {
        if (level47) level47->isPressed = false;
    }
    static void describe(ScriptClass<HoldButton>&) {}

private:
    Level47* level47 = nullptr;
};
GOOGLY_REGISTER_SCRIPT(HoldButton);

}  // namespace googly
