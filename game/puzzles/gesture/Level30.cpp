#include "game/puzzles/gesture/ContactTrigger.h"

namespace googly {

// A real cricketer: tapping the insect sends him out only once he holds a bat.
class Level30 : public ContactTrigger {
public:
    bool isEntered = false;

    void Cricketor() {
        if (isEntered) Win();
    }
    static void describe(ScriptClass<Level30>& c) {
        c.field("isEntered", &Level30::isEntered).handler("Cricketor", &Level30::Cricketor);
    }

protected:
    void Inside(bool inside) override { isEntered = inside; }
};
GOOGLY_REGISTER_SCRIPT(Level30);

}  // namespace googly
