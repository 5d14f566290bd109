/*
 * Wires five tap handlers to the shared pick-one logic: the ball is right and the four pieces of
 * kit are wrong.
 */
#include "game/puzzles/tap/PickOne.h"

namespace googly {

// Bouncer: the delivery, not the helmet you wear against it.
class Level14 : public PickOne {
public:
    // Order matters: bat, leg pads, gloves, helmet are entries 0 to 3, and swapping two would hand
    // Wrong the other one's entry.
    std::vector<SceneObject*> objects;

    Level14() : PickOne({1.0f, true, false}) {}
    void Ball() { Right(); }
    void Bat() { Wrong(objects, 0); }
    void LegPads() { Wrong(objects, 1); }
    void HandGloves() { Wrong(objects, 2); }
    void Helmet() { Wrong(objects, 3); }

    static void describe(ScriptClass<Level14>& c) {
        describeMark(c);
        c.field("objects", &Level14::objects)
            .handler("Ball", &Level14::Ball)
            .handler("Bat", &Level14::Bat)
            .handler("LegPads", &Level14::LegPads)
            .handler("HandGloves", &Level14::HandGloves)
            .handler("Helmet", &Level14::Helmet);
    }
};
GOOGLY_REGISTER_SCRIPT(Level14);

}  // namespace googly
