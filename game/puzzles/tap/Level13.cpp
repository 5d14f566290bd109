#include "game/puzzles/tap/FindTap.h"

namespace googly {

// A big hand: the fan's giant foam hand in the crowd.
class Level13 : public TapLevel {
public:
    SceneObject* circle = nullptr;

    void Start() override {
        if (circle) circle->SetActive(false);
        TapLevel::Start();
    }
    void Hand() {
        Show(circle);
        Win();
    }
    static void describe(ScriptClass<Level13>& c) {
        c.field("circle", &Level13::circle).handler("Hand", &Level13::Hand);
    }
};
GOOGLY_REGISTER_SCRIPT(Level13);

}  // namespace googly
