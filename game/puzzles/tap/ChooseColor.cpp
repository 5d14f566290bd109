/*
 * Routes six colour handlers to the shared pick-one logic: red calls Right, the other five call
 * Wrong with a fixed place in buttons.
 */
#include "game/puzzles/tap/PickOne.h"

namespace googly {

// Six balls; only red is a Test match ball.
class ChooseColor : public PickOne {
public:
    // The scene must list these as orange, blue, green, violet, yellow, because the handlers pass
    // fixed indices: violet is entry 3. Red uses no entry.
    std::vector<Transform*> buttons;

    ChooseColor() : PickOne({1.0f, false, false}) {}
    void ColorRed() { Right(); }
    void ColorOrange() { Wrong(buttons, 0); }
    void ColorBlue() { Wrong(buttons, 1); }
    void ColorGreen() { Wrong(buttons, 2); }
    void ColorViolet() { Wrong(buttons, 3); }
    void ColorYellow() { Wrong(buttons, 4); }

    static void describe(ScriptClass<ChooseColor>& c) {
        describeMark(c);
        c.field("buttons", &ChooseColor::buttons)
            .handler("ColorRed", &ChooseColor::ColorRed)
            .handler("ColorOrange", &ChooseColor::ColorOrange)
            .handler("ColorBlue", &ChooseColor::ColorBlue)
            .handler("ColorGreen", &ChooseColor::ColorGreen)
            .handler("ColorViolet", &ChooseColor::ColorViolet)
            .handler("ColorYellow", &ChooseColor::ColorYellow);
    }
};
GOOGLY_REGISTER_SCRIPT(ChooseColor);

}  // namespace googly
