#include "game/puzzles/tap/FindTap.h"

namespace googly {

// Odd one out: the one left-hander among eight batsmen.
class Level41 : public TapLevel {
public:
    void Different() { Win(); }
    static void describe(ScriptClass<Level41>& c) { c.handler("Different", &Level41::Different); }
};
GOOGLY_REGISTER_SCRIPT(Level41);

}  // namespace googly
