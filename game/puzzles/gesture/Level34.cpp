#include "engine/anim/Animator.h"
#include "game/puzzles/gesture/PinchZoom.h"

namespace googly {

// Under your nose: the question's full stop is the lost ball. Grown big
// enough, it rolls off to the keeper and the level is won a moment later.
class Level34 : public PinchZoom {
public:
    Animator* isMoved = nullptr;

    Level34() : PinchZoom(0.8f, 1.9f) {}
    static void describe(ScriptClass<Level34>& c) {
        describeZoom(c);
        c.field("isMoved", &Level34::isMoved);
    }

protected:
    void Check() override {
        if (scaleX() <= 1.8f) return;
        if (isMoved) isMoved->SetBool("isBallMove", true);
        Wait();
    }

private:
    Routine Wait() {
        co_await seconds(0.2f);
        Win();
    }
};
GOOGLY_REGISTER_SCRIPT(Level34);

}  // namespace googly
