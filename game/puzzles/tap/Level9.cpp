#include "game/puzzles/tap/NumberStepper.h"

namespace googly {

// Both ends: a wicket at each end of the pitch, 3 + 3 stumps.
class Level9 : public StepperLayoutA {
public:
    Level9() : StepperLayoutA(6) {}
    static void describe(ScriptClass<Level9>& c) { describeLayout(c); }
};
GOOGLY_REGISTER_SCRIPT(Level9);

}  // namespace googly
