#include "engine/ui/OutOfView.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Ui.h"

namespace googly {

namespace {

// Only what an animation moves waits off screen; a dragged piece left in a
// wide screen's margin stays where the player can reach it.
bool Animated(const SceneObject* o) {
    for (; o; o = o->parent())
        if (o->Get<Animator>()) return true;
    return false;
}

}  // namespace

bool ParkedOutOfView(const SceneObject& o) {
    const auto* rect = o.Get<RectTransform>();
    if (!rect || !Animated(&o)) return false;
    const Vec2 c = rect->canvasCentre(), s = rect->canvasSize();
    const float a = Radians(o.transform.worldRotationZ());
    const float halfW = 0.5f * (std::fabs(std::cos(a)) * s.x + std::fabs(std::sin(a)) * s.y);
    const float halfH = 0.5f * (std::fabs(std::sin(a)) * s.x + std::fabs(std::cos(a)) * s.y);
    // A parked shade's edge lies on the safe area's edge: touching is not inside.
    constexpr float kTouch = 0.5f;
    return c.x + halfW <= -kReferenceWidth / 2 + kTouch || c.x - halfW >= kReferenceWidth / 2 - kTouch ||
           c.y + halfH <= -kReferenceHeight / 2 + kTouch || c.y - halfH >= kReferenceHeight / 2 - kTouch;
}

}  // namespace googly
