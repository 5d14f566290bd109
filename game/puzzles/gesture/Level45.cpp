#include "game/puzzles/gesture/ContactTrigger.h"

namespace googly {

// Beat the keeper: the shot goes in only when the goal mouth is empty.
class Level45 : public ContactTrigger {
public:
    void FootBallButton() {
        if (!isTrigger) Win();
    }
    static void describe(ScriptClass<Level45>& c) { c.handler("FootBallButton", &Level45::FootBallButton); }

protected:
    void Inside(bool inside) override { isTrigger = inside; }

private:
    bool isTrigger = false;
};
GOOGLY_REGISTER_SCRIPT(Level45);

}  // namespace googly
