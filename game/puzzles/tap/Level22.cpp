#include "game/puzzles/tap/NumberStepper.h"

namespace googly {

// Overthrows: 2 runs, then 4 overthrows to the rope.
class Level22 : public StepperLayoutA {
public:
    Level22() : StepperLayoutA(6) {}
    static void describe(ScriptClass<Level22>& c) { describeLayout(c); }
};
GOOGLY_REGISTER_SCRIPT(Level22);

}  // namespace googly
