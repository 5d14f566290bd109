#include "game/puzzles/gesture/TapRhythm.h"

namespace googly {

// Nightwatchman: four quick taps, like a knock on the door, wake him.
class Level53 : public TapRhythm {
public:
    Animator* playerAnim = nullptr;

    static void describe(ScriptClass<Level53>& c) {
        describeRhythm(c);
        c.field("playerAnim", &Level53::playerAnim);
    }

protected:
    void Counted() override {
        if (TapCount >= 1 && TapCount <= 3) Renew();
        if (TapCount == 4 && InTime()) Success(playerAnim, "WakeUp");
    }
};
GOOGLY_REGISTER_SCRIPT(Level53);

}  // namespace googly
