/*
 * Computes UI rectangles from object transforms and describes how each UI component is read from
 * scene JSON. RectTransform stores no position: it converts the object's world units to canvas
 * units and measures from an anchor point in the parent's rectangle, and drawing size, hit area
 * and hit test build on that same transform. The Describe functions tie JSON keys to members, with
 * extra steps where a value must be checked, bound to handlers or used to compute another.
 */
#include "engine/ui/Ui.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"

namespace googly {

// Gives the anchor's offset from the parent's centre, in canvas units. The parent's RectTransform
// is looked up again only when the hierarchy counter or the parent's component count has changed,
// so reparenting or adding a rectangle to the parent is noticed without a search on every call.
Vec2 RectTransform::AnchorOffset() const {
    const SceneObject* p = object()->parent();
    const size_t components = p ? p->components().size() : 0;
    if (parentRectHierarchy_ != SceneObject::hierarchyChanges() || parentRectComponents_ != components) {
        parentRect_ = p ? p->Get<RectTransform>() : nullptr;
        parentRectHierarchy_ = SceneObject::hierarchyChanges();
        parentRectComponents_ = components;
    }
    // Without a parent rectangle the reference canvas stands in for it.
    const Vec2 parentSize = parentRect_ ? parentRect_->size : Vec2{kReferenceWidth, kReferenceHeight};
    // Anchor 0.5 is the centre: in a 200 by 100 parent, anchor (1, 0.5) gives (100, 0) and (0, 0)
    // gives (-100, -50).
    return {(anchor.x - 0.5f) * parentSize.x, (anchor.y - 0.5f) * parentSize.y};
}

// The exact reverse of SetAnchoredPosition; a change to the anchor or the parent's size alters
// this result although the object has not moved.
Vec2 RectTransform::anchoredPosition() const {
    const Vec3& lp = object()->transform.localPosition();
    return Vec2{lp.x, lp.y} * kCanvasUnitsPerWorldUnit - AnchorOffset();
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    Vec2 local = (p + AnchorOffset()) / kCanvasUnitsPerWorldUnit;
    Transform& t = object()->transform;
    // The local z is kept, so placing a rectangle does not change its depth.
    t.SetLocalPosition({local.x, local.y, t.localPosition().z});
}

Vec2 RectTransform::canvasCentre() const { return object()->transform.position().xy() * kCanvasUnitsPerWorldUnit; }

// Absolute scale keeps a mirrored object's size positive; a negative one would make Contains fail
// everywhere.
Vec2 RectTransform::canvasSize() const {
    Vec3 s = object()->transform.lossyScale();
    return {size.x * std::fabs(s.x), size.y * std::fabs(s.y)};
}

// hitSize is a minimum for each axis and is not scaled with the object: drawn at 30 by 80 with a
// hitSize of 44 by 44, the area is 44 by 80.
Vec2 RectTransform::hitAreaSize() const {
    const Vec2 drawn = canvasSize();
    return {std::max(drawn.x, hitSize.x), std::max(drawn.y, hitSize.y)};
}

// Takes an offset from the centre in the rectangle's own turned frame and returns the canvas
// point, the reverse of the rotation in Contains.
Vec2 RectTransform::HitAreaPoint(Vec2 local) const {
    return canvasCentre() + RotateDeg(local, object()->transform.worldRotationZ());
}

// Edges count as inside. For a 100 by 20 rectangle turned 90 degrees, a point 40 above the centre
// turns back to 40 along its length, within the half width of 50, and is a hit.
bool RectTransform::Contains(Vec2 p) const {
    const Vec2 s = hitAreaSize();
    // Hit-test in the rectangle's own frame so turned pieces are hit where they are drawn.
    Vec2 d = RotateDeg(p - canvasCentre(), -object()->transform.worldRotationZ());
    return std::fabs(d.x) <= s.x * 0.5f && std::fabs(d.y) <= s.y * 0.5f;
}

void Button::OnPointerClick(PointerEvent&) {
    // Calling an empty std::function throws, so a button with no handler is skipped.
    if (interactable && onClick) onClick();
}

void Canvas::UpdateScale(Vec2 screen) {
    // Avoids dividing by zero; the previous scale factor stays.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return;
    // The smaller ratio lets the whole reference area fit: 800 by 600 on a 1600 by 900 screen
    // gives min(2, 1.5) = 1.5.
    scaleFactor = std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
}

// How each kind reads its scene key.
namespace {

// "rect": { "pos", "size", "anchor", "hit" } in canvas units. First, since a
// collider covers its object's rectangle unless told otherwise.
void Describe(ComponentClass<RectTransform>& c) {
    // SetAnchoredPosition uses the anchor in force when it is called, so "anchor" has to be
    // applied before "pos".
    c.first()
        .field("size", &RectTransform::size)
        .field("hit", &RectTransform::hitSize)
        .field("anchor", &RectTransform::anchor)
        // Placed even without a "pos": an anchor alone moves it.
        .field<Vec2>("pos", &RectTransform::SetAnchoredPosition, Vec2{0, 0});
}
GOOGLY_REGISTER_COMPONENT(RectTransform, "rect");

const EnumNames<FillMethod> kFillMethods{
    {{"horizontal", FillMethod::Horizontal}, {"vertical", FillMethod::Vertical}, {"radial", FillMethod::Radial}},
    "fillMethod is horizontal, vertical or radial"};

// "image": "sprite", or { "sprite", "color", ... }; without a sprite, a plain coloured rectangle.
void Describe(ComponentClass<Image>& c) {
    c.shorthand(&Image::sprite)
        .field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("shown", &Image::shown)
        .field("raycast", &Image::raycastTarget)
        .field("fill", &Image::fillAmount)
        .field("masked", &Image::masked)
        .field("tile", &Image::tiled)
        .field("preserveAspect", &Image::preserveAspect)
        .field("fillMethod", &Image::fillMethod, kFillMethods)
        .finish([](Image& image, ComponentScene& s, const std::string& path) {
            // An empty name is allowed, since it means a plain rectangle; only a named sprite has
            // to exist.
            if (!image.sprite.empty() && !s.SpriteExists(image.sprite))
                s.Fail(path, "no sprite '" + image.sprite + "' (assets/art/" + image.sprite + ".svg)");
        });
}
GOOGLY_REGISTER_COMPONENT(Image, "image");

const EnumNames<TextAlign> kAligns{
    {{"left", TextAlign::Left}, {"right", TextAlign::Right}, {"center", TextAlign::Center}},
    "align is left, center or right"};

// "text": "words", or { "value", "size", "color", ... }.
void Describe(ComponentClass<TextLabel>& c) {
    c.shorthand(&TextLabel::text)
        .field("value", &TextLabel::text)
        .field("size", &TextLabel::fontSize)
        .field("color", &TextLabel::color)
        .field("shown", &TextLabel::shown)
        .field("bold", &TextLabel::bold)
        .field("raycast", &TextLabel::raycastTarget)
        .field("align", &TextLabel::align, kAligns);
}
GOOGLY_REGISTER_COMPONENT(TextLabel, "text");

// "onClick": "Object.Handler", or a list of them called in order (a catch that
// counts, then removes the ball), each given the button's "arg".
void BindClicks(Button& b, const Json& v, ComponentScene& s) {
    // Without "onClick" the button keeps its handler as it was, and "arg" is not read.
    if (!v.contains("onClick")) return;
    // A single binding is wrapped in an array so that both forms go through the same loop.
    const Json& list = v["onClick"].is_array() ? v["onClick"] : Json::array({v["onClick"]});
    if (list.empty()) s.Fail("onClick", "onClick lists at least one \"Object.Handler\"");
    const Json arg = v.value("arg", Json());
    std::vector<std::function<void()>> calls;
    std::string names;
    for (const Json& entry : list) {
        const std::string binding = SceneValue<std::string>::Read(entry, s, "onClick");
        // Bound once at load, so a click only runs the stored calls, in list order and with the
        // same arg for each.
        calls.push_back(s.Bind(binding, arg, "onClick"));
        names += (names.empty() ? "" : ", ") + binding;
    }
    // The names are joined for reading back, such as "Ball.Count, Ball.Remove".
    b.handlerName = names;
    // The list is captured by value because the local vector is gone by the time a click arrives.
    b.onClick = [calls] {
        for (const auto& call : calls) call();
    };
}

// "button": { "onClick", "arg", "interactable" }.
void Describe(ComponentClass<Button>& c) {
    c.field("interactable", &Button::interactable).wire({"onClick", "arg"}, BindClicks);
}
GOOGLY_REGISTER_COMPONENT(Button, "button");

// "canvasGroup": true, or { "blocksRaycasts", "alpha" }.
void Describe(ComponentClass<CanvasGroup>& c) {
    c.shorthandFlag().field("blocksRaycasts", &CanvasGroup::blocksRaycasts).field("alpha", &CanvasGroup::alpha);
}
GOOGLY_REGISTER_COMPONENT(CanvasGroup, "canvasGroup");

// "canvas": true, or { "referenceResolution" }; scaled to the screen at once.
void Describe(ComponentClass<Canvas>& c) {
    // The scale is computed in the finish step because UpdateScale divides by the reference
    // resolution, which must be read first.
    c.shorthandFlag()
        .field("referenceResolution", &Canvas::referenceResolution)
        .finish([](Canvas& canvas, ComponentScene& s, const std::string&) { canvas.UpdateScale(s.screenSize()); });
}
GOOGLY_REGISTER_COMPONENT(Canvas, "canvas");

// "points": [[x, y], ...] in world units.
void ReadPoints(LineRenderer& line, const Json& v, ComponentScene& s, const std::string& path) {
    if (!v.is_array()) s.Fail(path, "expected [[x, y], ...]");
    for (size_t i = 0; i < v.size(); ++i) {
        // The index goes into the path, so an error in the third point is reported at "[2]".
        const Vec2 p = SceneValue<Vec2>::Read(v[i], s, path + "[" + std::to_string(i) + "]");
        line.points.push_back({p.x, p.y, 0});
    }
}

// "line": { "points", "width", "color" }.
void Describe(ComponentClass<LineRenderer>& c) {
    c.read("points", ReadPoints).field("width", &LineRenderer::width).field("color", &LineRenderer::color);
}
GOOGLY_REGISTER_COMPONENT(LineRenderer, "line");

// "mask": "sprite", or { "sprite" }.
void Describe(ComponentClass<SpriteMask>& c) {
    c.shorthand(&SpriteMask::sprite)
        .field("sprite", &SpriteMask::sprite)
        .finish([](SpriteMask& mask, ComponentScene& s, const std::string& path) {
            // Unlike an image, a mask has no plain form, so an empty name is looked up too.
            if (!s.SpriteExists(mask.sprite)) s.Fail(path, "no sprite '" + mask.sprite + "'");
        });
}
GOOGLY_REGISTER_COMPONENT(SpriteMask, "mask");

}  // namespace

}  // namespace googly
