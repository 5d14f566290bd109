#include "game/puzzles/tap/NumberStepper.h"

namespace googly {

// Seven-ball over: the no-ball is bowled again.
class Level39 : public StepperLayoutA {
public:
    Level39() : StepperLayoutA(7) {}
    static void describe(ScriptClass<Level39>& c) { describeLayout(c); }
};
GOOGLY_REGISTER_SCRIPT(Level39);

}  // namespace googly
