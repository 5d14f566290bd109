#include "engine/anim/Animator.h"
#include "game/puzzles/gesture/ShakeDetector.h"

namespace googly {

// The toss: shake the phone (or flick the coin up) and the coin flips, then
// comes down again: the flag's fall plays the landing once the flip up has
// had its time.
class Shake : public ShakeDetector {
public:
    Animator* coin = nullptr;

    static void describe(ScriptClass<Shake>& c) {
        describeFlick(c);
        c.field("coin", &Shake::coin);
    }

protected:
    void OnShake() override {
        if (!coin) return;
        coin->SetBool("Flip", true);
        StopAllRoutines();
        Land();
    }

private:
    Routine Land() {
        auto flip = coin->clips.find("Flip");
        co_await seconds(flip != coin->clips.end() ? flip->second.duration : 0.0f);
        coin->SetBool("Flip", false);
    }
};
GOOGLY_REGISTER_SCRIPT(Shake);

}  // namespace googly
