#include "game/puzzles/gesture/TapRhythm.h"

namespace googly {

// Oi, Captain! Two quick taps turn him round.
class Level31 : public TapRhythm {
public:
    Animator* captainAnim = nullptr;

    static void describe(ScriptClass<Level31>& c) {
        describeRhythm(c);
        c.field("captainAnim", &Level31::captainAnim);
    }

protected:
    void Counted() override {
        if (TapCount == 2 && InTime()) Success(captainAnim, "isTurn");
        else if (TapCount == 1) Renew();
    }
};
GOOGLY_REGISTER_SCRIPT(Level31);

}  // namespace googly
