#include "game/puzzles/gesture/ShakeDetector.h"

namespace googly {

// Make him spin: shake until the bowler sees stars. Only the first three are
// ever shown.
class Level68 : public ShakeDetector {
public:
    std::vector<SceneObject*> stars;

    static void describe(ScriptClass<Level68>& c) {
        describeFlick(c);
        c.field("stars", &Level68::stars);
    }

protected:
    void OnShake() override {
        for (size_t i = 0; i < 3 && i < stars.size(); ++i)
            if (stars[i]) stars[i]->SetActive(true);
    }
};
GOOGLY_REGISTER_SCRIPT(Level68);

}  // namespace googly
