#include "engine/anim/Animator.h"
#include "game/puzzles/drag/DragHandle.h"

namespace googly {

// Biggest fan: the bat goes to the electric fan (its head or its stand),
// which takes it onto its hub and starts to spin while the star cheers.
class Level60 : public TrackedContactPiece {
public:
    Animator* fanAnim = nullptr;
    Animator* CricketorAnim = nullptr;
    SceneObject* fan = nullptr;

    static void describe(ScriptClass<Level60>& c) {
        describeHandle(c);
        c.field("fanAnim", &Level60::fanAnim)
            .field("CricketorAnim", &Level60::CricketorAnim)
            .field("fan", &Level60::fan);
    }

protected:
    bool Counts(const Collider2D& other) const override {
        return other.object()->name == "Fan" || other.object()->name == "FanStand";
    }
    void EndOfDrag() override {
        if (!isTriggered) {
            ReturnToStart();
            return;
        }
        if (fanAnim) fanAnim->SetBool("isFan", true);
        if (CricketorAnim) CricketorAnim->SetBool("isCricketor", true);
        if (fan) {
            SnapOnto(fan->transform);
            object()->transform.SetParent(&fan->transform, true);
        }
        Wait();
    }

private:
    // A second drop within the second starts a second wait; the first to end wins and ends the rest.
    Routine Wait() {
        co_await seconds(1.0f);
        Win();
        StopAllRoutines();
    }
};
GOOGLY_REGISTER_SCRIPT(Level60);

}  // namespace googly
