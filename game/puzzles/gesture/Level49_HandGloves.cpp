#include "engine/physics/Physics.h"
#include "engine/scene/ScriptRegistry.h"
#include "game/core/GameManager.h"

namespace googly {

// The keeping glove: worn once it covers both the thumb and the first finger,
// won when let go there. A drag handle on the same object moves it.
class Level49_HandGloves : public Script, public PointerDownHandler, public PointerUpHandler {
public:
    bool isWears = false;
    bool isbuttonpress = false;
    Vec2 startPos;

    void Start() override {
        startPos = object()->transform.position().xy();
        gameManager = FindFirst<GameManager>();
    }
    void OnPointerDown(PointerEvent&) override { isbuttonpress = true; }
    void OnPointerUp(PointerEvent&) override { isbuttonpress = false; }

    void OnTriggerEnter2D(Collider2D& other) override {
        const std::string& name = other.object()->name;
        if (name == "Thumb") {
            collidingWithSpeed = true;
            thumb = other.object();
        }
        if (name == "firstFinger") {
            collidingWithPoint = true;
            finger = other.object();
        }
        if (collidingWithSpeed && collidingWithPoint && ThumbInItsPocket()) isWears = true;
    }
    void OnTriggerStay2D(Collider2D& other) override { OnTriggerEnter2D(other); }
    // Slipping off one finger keeps it on; only off both is it off.
    void OnTriggerExit2D(Collider2D& other) override {
        const std::string& name = other.object()->name;
        if (name == "Thumb") collidingWithSpeed = false;
        if (name == "firstFinger") collidingWithPoint = false;
        if (!collidingWithSpeed && !collidingWithPoint) isWears = false;
    }

    void Update() override {
        if (isbuttonpress) return;
        if (isWears) {
            if (gameManager) gameManager->isGameComplete = true;
        } else {
            object()->transform.SetPosition({startPos.x, startPos.y, 0});
        }
    }

    static void describe(ScriptClass<Level49_HandGloves>&) {}

private:
    // A right-hand glove: its thumb pocket lies left of the index pocket, so a
    // back-to-front hand never fits, however close its two fingers lie.
    bool ThumbInItsPocket() const {
        return thumb && finger && thumb->transform.position().x < finger->transform.position().x;
    }

    SceneObject* thumb = nullptr;
    SceneObject* finger = nullptr;
    bool collidingWithSpeed = false;
    bool collidingWithPoint = false;
    GameManager* gameManager = nullptr;
};
GOOGLY_REGISTER_SCRIPT(Level49_HandGloves);

}  // namespace googly
