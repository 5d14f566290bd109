#include "game/puzzles/gesture/ContactTrigger.h"

namespace googly {

// Behind the bowler's arm: green restarts play once someone has left the
// sightscreen and nobody stands in front of it.
class Level32 : public ContactTrigger {
public:
    bool isMoved = false;

    void GreenButton() {
        if (isMoved) Win();
    }
    static void describe(ScriptClass<Level32>& c) {
        c.field("isMoved", &Level32::isMoved).handler("GreenButton", &Level32::GreenButton);
    }

protected:
    void Inside(bool inside) override { isMoved = !inside; }
};
GOOGLY_REGISTER_SCRIPT(Level32);

}  // namespace googly
