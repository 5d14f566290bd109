/*
 * Offers seven tap handlers to the shared pick-one logic: Black calls Right, the other six call
 * Wrong with a fixed place in buttons.
 */
#include "game/puzzles/tap/PickOne.h"

namespace googly {

// Sightscreen for a white ball: black paint.
class Level46 : public PickOne {
public:
    // Handler numbers count from 1 and entries from 0, so Buttons6 uses buttons[5]; the scene
    // needs six entries, in handler order, to give each wrong tap its own.
    std::vector<SceneObject*> buttons;

    Level46() : PickOne({1.0f, false, true}) {}
    void Black() { Right(); }
    void Buttons1() { Wrong(buttons, 0); }
    void Buttons2() { Wrong(buttons, 1); }
    void Buttons3() { Wrong(buttons, 2); }
    void Buttons4() { Wrong(buttons, 3); }
    void Buttons5() { Wrong(buttons, 4); }
    void Buttons6() { Wrong(buttons, 5); }

    static void describe(ScriptClass<Level46>& c) {
        describeMark(c);
        c.field("buttons", &Level46::buttons)
            .handler("Black", &Level46::Black)
            .handler("Buttons1", &Level46::Buttons1)
            .handler("Buttons2", &Level46::Buttons2)
            .handler("Buttons3", &Level46::Buttons3)
            .handler("Buttons4", &Level46::Buttons4)
            .handler("Buttons5", &Level46::Buttons5)
            .handler("Buttons6", &Level46::Buttons6);
    }
};
GOOGLY_REGISTER_SCRIPT(Level46);

}  // namespace googly
