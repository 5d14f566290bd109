#pragma once
#include "engine/input/Input.h"
#include "engine/scene/ScriptRegistry.h"
#include "engine/ui/Events.h"

namespace googly {

// Wrong hand: a sideways swipe while the keeper's hand is held mirrors it.
class Level49 : public Script {
public:
    bool detectSwipeOnlyAfterRelease = false;
    float SWIPE_THRESHOLD = 20;
    SceneObject* Hand = nullptr;
    bool isButtonPressed = false;

    void Update() override;
    void checkSwipe();
    static void describe(ScriptClass<Level49>& c);

private:
    void OnSwipeRight() { Face(1); }
    void OnSwipeLeft() { Face(-1); }
    void Face(float x);

    Vec2 fingerDown;
    Vec2 fingerUp;
};

}  // namespace googly
