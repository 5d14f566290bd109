#include "game/puzzles/tap/PickOne.h"

namespace googly {

// New ball after 80 overs. Entry 0 is the ball itself and is never a mark place.
class Level51 : public PickOne {
public:
    std::vector<SceneObject*> Objects;

    Level51() : PickOne({0.8f, false, true}) {}
    void Ball() { Right(); }
    void Stump() { Wrong(Objects, 1); }
    void Helmet() { Wrong(Objects, 2); }
    void HandGloves() { Wrong(Objects, 3); }
    void Bat() { Wrong(Objects, 4); }

    static void describe(ScriptClass<Level51>& c) {
        describeMark(c);
        c.field("Objects", &Level51::Objects)
            .handler("Ball", &Level51::Ball)
            .handler("Stump", &Level51::Stump)
            .handler("Helmet", &Level51::Helmet)
            .handler("HandGloves", &Level51::HandGloves)
            .handler("Bat", &Level51::Bat);
    }
};
GOOGLY_REGISTER_SCRIPT(Level51);

}  // namespace googly
