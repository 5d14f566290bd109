#include "game/puzzles/tap/PickOne.h"

namespace googly {

// Second hand: the one on the clock, not the second one in the row.
class Button42 : public PickOne {
public:
    std::vector<SceneObject*> button;

    Button42() : PickOne({1.0f, false, false}) {}
    void SecondHand() { Right(); }
    void Hand1() { Wrong(button, 0); }
    void Hand2() { Wrong(button, 1); }
    void Hand3() { Wrong(button, 2); }
    void Hand4() { Wrong(button, 3); }

    static void describe(ScriptClass<Button42>& c) {
        describeMark(c);
        c.field("button", &Button42::button)
            .handler("SecondHand", &Button42::SecondHand)
            .handler("Hand1", &Button42::Hand1)
            .handler("Hand2", &Button42::Hand2)
            .handler("Hand3", &Button42::Hand3)
            .handler("Hand4", &Button42::Hand4);
    }
};
GOOGLY_REGISTER_SCRIPT(Button42);

}  // namespace googly
