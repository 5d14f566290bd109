#include "game/puzzles/tap/FindTap.h"

namespace googly {

// The missing stump: the groundsman has it flying the club flag. The ring is
// hidden by the scene, not here.
class Level8 : public TapLevel {
public:
    SceneObject* circle = nullptr;

    void Stump() {
        Show(circle);
        Win();
    }
    static void describe(ScriptClass<Level8>& c) {
        c.field("circle", &Level8::circle).handler("Stump", &Level8::Stump);
    }
};
GOOGLY_REGISTER_SCRIPT(Level8);

}  // namespace googly
