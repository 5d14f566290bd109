#include "game/puzzles/drag/DragHandle.h"

namespace googly {

// Tea interval: the biscuit goes wherever it touches, or back to the plate.
// Any collider counts; the scene gives it only the tea to touch.
class Level29Drag : public TrackedContactPiece {
public:
    static void describe(ScriptClass<Level29Drag>& c) { describeHandle(c); }

protected:
    bool Counts(const Collider2D&) const override { return true; }
    void Touching(Collider2D& other) override { collidedObj = other.object(); }
    void EndOfDrag() override {
        if (!isTriggered || !collidedObj) {
            ReturnToStart();
            return;
        }
        SnapOnto(collidedObj->transform);
        Win();
    }

private:
    // Kept after a leave, so a later stay of another collider re-aims it.
    SceneObject* collidedObj = nullptr;
};
GOOGLY_REGISTER_SCRIPT(Level29Drag);

// The tea itself: the first dunk wins, dragged or not.
class L29_Trigger : public Script {
public:
    void Start() override { gameManager = FindFirst<GameManager>(); }
    void OnTriggerEnter2D(Collider2D&) override {
        if (gameManager) gameManager->isGameComplete = true;
    }
    static void describe(ScriptClass<L29_Trigger>&) {}

private:
    GameManager* gameManager = nullptr;
};
GOOGLY_REGISTER_SCRIPT(L29_Trigger);

}  // namespace googly
