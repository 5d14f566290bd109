#include "engine/ui/Ui.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"

namespace googly {

Vec2 RectTransform::AnchorOffset() const {
    const SceneObject* p = object()->parent();
    const size_t components = p ? p->components().size() : 0;
    if (parentRectHierarchy_ != SceneObject::hierarchyChanges() || parentRectComponents_ != components) {
        parentRect_ = p ? p->Get<RectTransform>() : nullptr;
        parentRectHierarchy_ = SceneObject::hierarchyChanges();
        parentRectComponents_ = components;
    }
    const Vec2 parentSize = parentRect_ ? parentRect_->size : Vec2{kReferenceWidth, kReferenceHeight};
    return {(anchor.x - 0.5f) * parentSize.x, (anchor.y - 0.5f) * parentSize.y};
}

Vec2 RectTransform::anchoredPosition() const {
    const Vec3& lp = object()->transform.localPosition();
    return Vec2{lp.x, lp.y} * kCanvasUnitsPerWorldUnit - AnchorOffset();
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    Vec2 local = (p + AnchorOffset()) / kCanvasUnitsPerWorldUnit;
    Transform& t = object()->transform;
    t.SetLocalPosition({local.x, local.y, t.localPosition().z});
}

Vec2 RectTransform::canvasCentre() const { return object()->transform.position().xy() * kCanvasUnitsPerWorldUnit; }

Vec2 RectTransform::canvasSize() const {
    Vec3 s = object()->transform.lossyScale();
    return {size.x * std::fabs(s.x), size.y * std::fabs(s.y)};
}

Vec2 RectTransform::hitAreaSize() const {
    const Vec2 drawn = canvasSize();
    return {std::max(drawn.x, hitSize.x), std::max(drawn.y, hitSize.y)};
}

Vec2 RectTransform::HitAreaPoint(Vec2 local) const {
    return canvasCentre() + RotateDeg(local, object()->transform.worldRotationZ());
}

bool RectTransform::Contains(Vec2 p) const {
    const Vec2 s = hitAreaSize();
    // Hit-test in the rectangle's own frame so turned pieces are hit where they are drawn.
    Vec2 d = RotateDeg(p - canvasCentre(), -object()->transform.worldRotationZ());
    return std::fabs(d.x) <= s.x * 0.5f && std::fabs(d.y) <= s.y * 0.5f;
}

void Button::OnPointerClick(PointerEvent&) {
    if (interactable && onClick) onClick();
}

void Canvas::UpdateScale(Vec2 screen) {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return;
    scaleFactor = std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
}

}  // namespace googly
