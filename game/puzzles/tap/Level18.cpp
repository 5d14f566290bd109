#include "game/puzzles/tap/NumberStepper.h"

namespace googly {

// Down Under: an Aussie 3/17 is 3 wickets for 17 runs.
class Level18 : public StepperLayoutB {
public:
    Level18() : StepperLayoutB(17) {}
    static void describe(ScriptClass<Level18>& c) { describeLayout(c); }
};
GOOGLY_REGISTER_SCRIPT(Level18);

}  // namespace googly
