#include "game/puzzles/gesture/PinchZoom.h"

namespace googly {

// Too big for the ground: shrink the ball to a dot, then it fits the stadium.
// `fits` is shown while the ball is small enough, so the player knows to tap.
class Level55 : public PinchZoom {
public:
    bool isScaled = false;
    SceneObject* fits = nullptr;

    Level55() : PinchZoom(2.3f, 3.1f) {}
    void Stadium() {
        if (isScaled) Win();
    }
    static void describe(ScriptClass<Level55>& c) {
        describeZoom(c);
        c.field("fits", &Level55::fits).handler("Stadium", &Level55::Stadium);
    }

protected:
    void Check() override {
        isScaled = scaleX() < 0.05f;
        if (fits) fits->SetActive(isScaled);
    }
};
GOOGLY_REGISTER_SCRIPT(Level55);

}  // namespace googly
