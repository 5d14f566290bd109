#include "engine/scene/ScriptRegistry.h"

namespace googly {

// Rubbing stamps a copy of the mask at the pointer, at most every 0.2 s;
// the stamps uncover the masked picture under the same parent.
class ScratchCardEffect : public Script {
public:
    SceneObject* maskPrefab = nullptr;

    void Start() override { isWait = true; }

    void Update() override {
        const Vec2 world = engine().ScreenToCanvas(input().mousePosition()) / kCanvasUnitsPerWorldUnit;
        const Vec3 p{world.x, world.y, 0};
        if (isWait && isPressed) {
            if (SceneObject* stamp = Instantiate(maskPrefab, p)) {
                stamp->transform.SetLocalEuler({});
                stamp->SetParent(object(), true);
            }
            isWait = false;
            Wait();
        }
        isPressed = input().GetMouseButton(0);
    }

    static void describe(ScriptClass<ScratchCardEffect>& c) { c.field("maskPrefab", &ScratchCardEffect::maskPrefab); }

private:
    Routine Wait() {
        co_await seconds(0.2f);
        isWait = true;
    }

    bool isPressed = false;
    bool isWait = false;
};
GOOGLY_REGISTER_SCRIPT(ScratchCardEffect);

}  // namespace googly
