#include "game/puzzles/tap/NumberStepper.h"

namespace googly {

// Count the fielders: nine plus the bowler and the keeper; batsmen and umpires don't field.
class Level67 : public StepperLayoutB {
public:
    Level67() : StepperLayoutB(11) {}
    static void describe(ScriptClass<Level67>& c) { describeLayout(c); }
};
GOOGLY_REGISTER_SCRIPT(Level67);

}  // namespace googly
