#pragma once
#include "engine/scene/ScriptRegistry.h"
#include "engine/ui/Events.h"
#include "game/core/GameManager.h"

namespace googly {

// Wide: both of the umpire's arms held out at once, with two fingers.
// The arms report press and release; the held pair is judged once a frame.
class Level28 : public Script {
public:
    bool isB1 = false;
    bool isB2 = false;
    SceneObject* button1 = nullptr;
    SceneObject* button2 = nullptr;
    SceneObject* button3 = nullptr;
    SceneObject* button4 = nullptr;
    SceneObject* wrongTick = nullptr;

    void Start() override;
    void Update() override;
    void Button3() { WrongTap(button3); }
    void Button4() { WrongTap(button4); }
    static void describe(ScriptClass<Level28>& c);

private:
    void OneArm(SceneObject* arm);
    void WrongTap(SceneObject* item);
    void MarkOn(SceneObject* item);
    Routine Wait();

    bool isComplete = false;
    GameManager* gameManager = nullptr;
};

// On each of the two hold buttons.
class L28Buttons : public Script, public PointerDownHandler, public PointerUpHandler {
public:
    enum class ButtonsName { Button1 = 0, Button2 = 1 };
    ButtonsName buttonsName = ButtonsName::Button1;

    void Start() override;
    void OnPointerDown(PointerEvent&) override { Report(true); }
    void OnPointerUp(PointerEvent&) override { Report(false); }
    static void describe(ScriptClass<L28Buttons>& c);

private:
    void Report(bool held);
    Level28* level28 = nullptr;
};

// Scene files name the button: "Button1" or "Button2".
template <>
struct FieldCodec<L28Buttons::ButtonsName> {
    static void Set(L28Buttons::ButtonsName& f, const Json& v, RefResolver& r, const std::string& p) {
        if (v == "Button1") f = L28Buttons::ButtonsName::Button1;
        else if (v == "Button2") f = L28Buttons::ButtonsName::Button2;
        else r.Fail(p, "expected \"Button1\" or \"Button2\"");
    }
};

}  // namespace googly
