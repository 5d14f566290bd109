#include "game/puzzles/tap/NumberStepper.h"

namespace googly {

// Quack: out for a duck, so the answer is the starting 0.
class Level25 : public StepperLayoutA {
public:
    Level25() : StepperLayoutA(0) {}
    static void describe(ScriptClass<Level25>& c) { describeLayout(c); }
};
GOOGLY_REGISTER_SCRIPT(Level25);

}  // namespace googly
