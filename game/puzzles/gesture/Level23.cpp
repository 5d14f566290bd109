#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/ScriptRegistry.h"

namespace googly {

// Skier: the fielder goes wherever the finger (or the held mouse) is. The
// catch itself is judged by the contact script on the ball's shadow.
class Level23 : public Script {
public:
    SceneObject* obj = nullptr;

    void Update() override {
        Vec2 screen;
        if (input().touchCount() > 0) screen = input().GetTouch(0).position;
        else if (input().GetMouseButton(0)) screen = input().mousePosition();
        else return;
        // The camera looks straight down the z axis at the canvas plane.
        const Vec2 world = engine().ScreenToCanvas(screen) / kCanvasUnitsPerWorldUnit;
        worldPosition = {world.x, world.y, 0};
        if (obj) obj->transform.SetPosition(worldPosition);
    }

    static void describe(ScriptClass<Level23>& c) { c.field("obj", &Level23::obj); }

private:
    Vec3 worldPosition;
};
GOOGLY_REGISTER_SCRIPT(Level23);

}  // namespace googly
