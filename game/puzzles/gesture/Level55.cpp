#include "game/puzzles/drag/DragHandle.h"
#include "game/puzzles/gesture/PinchZoom.h"

namespace googly {

// Too big for the ground: shrink the ball to a dot, then it fits the stadium:
// tap the stadium, or drag the dot into it. `fits` is shown on the ball while
// it is small enough, so the player knows it will go in; only then can the
// ball be picked up.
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
        if (fits) {
            fits->SetActive(isScaled);
            if (obj) fits->transform.SetPosition(obj->transform.position());
        }
        if (DragHandle* drag = obj ? obj->Get<DragHandle>() : nullptr) drag->enabled = isScaled;
    }
    void Contact(Collider2D&) override {
        if (isScaled) Win();
    }
};
GOOGLY_REGISTER_SCRIPT(Level55);

}  // namespace googly
