#include "game/puzzles/tap/NumberStepper.h"

namespace googly {

// Five point two: 5 overs and 2 balls, 5 x 6 + 2.
class Level43 : public StepperLayoutA {
public:
    Level43() : StepperLayoutA(32) {}
    static void describe(ScriptClass<Level43>& c) { describeLayout(c); }
};
GOOGLY_REGISTER_SCRIPT(Level43);

}  // namespace googly
