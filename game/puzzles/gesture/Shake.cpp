#include "engine/anim/Animator.h"
#include "game/puzzles/gesture/ShakeDetector.h"

namespace googly {

// The toss: shake the phone and the coin flips.
class Shake : public ShakeDetector {
public:
    Animator* coin = nullptr;

    static void describe(ScriptClass<Shake>& c) { c.field("coin", &Shake::coin); }

protected:
    void OnShake() override {
        if (coin) coin->SetBool("Flip", true);
    }
};
GOOGLY_REGISTER_SCRIPT(Shake);

}  // namespace googly
