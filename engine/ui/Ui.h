#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Events.h"

namespace googly {

// A UI rectangle in canvas units. The pivot is the centre; the anchor is a point
// of the parent's rectangle (0..1 on each axis, 0.5 is the centre). The anchored
// position is kept in the object's transform, so world and canvas agree.
// How a rectangle may meet the frame's fixed parts (question band, tabs, key
// badge, toolbar) and the frame of the panel it is in.
enum class LayoutMark {
    Content,   // keeps clear of both
    Backdrop,  // scenery: may run under the band, tabs and badge
    Overlap,   // meant to sit over them (a word hidden in the question, a banner over a card's edge)
};

class RectTransform : public Component {
public:
    Vec2 size{100, 100};
    Vec2 anchor{0.5f, 0.5f};
    // The least area that takes a finger, centred on the rectangle, in canvas
    // units whatever the scale: a small icon, or a piece shrunk to a dot, can
    // be pressed over more than it draws.
    Vec2 hitSize{0, 0};
    LayoutMark layout = LayoutMark::Content;

    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 p);
    // Centre and size of the rectangle on the canvas (canvas units, origin at the centre).
    Vec2 canvasCentre() const;
    Vec2 canvasSize() const;
    bool Contains(Vec2 canvasPoint) const;
    // The area that takes a finger: the drawn size, or hitSize where larger
    // (canvas units, in the rectangle's own turned frame).
    Vec2 hitAreaSize() const;
    // A point given in that turned frame (offset from the centre), on the canvas.
    Vec2 HitAreaPoint(Vec2 local) const;

private:
    Vec2 AnchorOffset() const;
    // The parent's rectangle, looked up again only once the hierarchy or the parent's components change.
    mutable const RectTransform* parentRect_ = nullptr;
    mutable uint64_t parentRectHierarchy_ = 0;
    mutable size_t parentRectComponents_ = 0;
};

// Fill methods of a filled image.
enum class FillMethod { None, Horizontal, Vertical, Radial };

class Image : public Component {
public:
    std::string sprite;  // empty: a plain coloured rectangle
    Color color;
    bool shown = true;  // the image's own enabled flag
    bool raycastTarget = true;
    float fillAmount = 1.0f;
    FillMethod fillMethod = FillMethod::None;
    bool preserveAspect = false;
    // Drawn only where its siblings' sprite masks are stamped (a scratch card's hidden picture).
    bool masked = false;
    // Repeated across the rectangle at the sprite's own shape, so a wide strip
    // of scenery (a crowd) is not stretched.
    bool tiled = false;
};

enum class TextAlign { Left, Center, Right };

class TextLabel : public Component {
public:
    std::string text;
    float fontSize = 32;
    Color color{0.118f, 0.165f, 0.267f, 1};  // navy
    TextAlign align = TextAlign::Center;
    bool shown = true;
    bool raycastTarget = false;
    bool bold = false;
};

class Button : public Component, public PointerClickHandler {
public:
    bool interactable = true;
    std::function<void()> onClick;
    std::string handlerName;  // for messages and tests
    void OnPointerClick(PointerEvent&) override;
};

// Lets pointer hits through the whole subtree while blocksRaycasts is false.
class CanvasGroup : public Component {
public:
    bool blocksRaycasts = true;
    float alpha = 1.0f;
    bool interactable = true;
};

// The screen-scaling component: maps the reference resolution onto the screen.
class Canvas : public Component {
public:
    Vec2 referenceResolution{kReferenceWidth, kReferenceHeight};
    float scaleFactor = 1.0f;  // screen pixels per canvas unit, kept up to date by the engine
    void UpdateScale(Vec2 screenPixels);
};

class LineRenderer : public Component {
public:
    std::vector<Vec3> points;  // world units
    float width = 0.1f;        // world units
    Color color;
    bool shown = true;
};

// Shows the hidden picture of its masked sibling where copies of it are stamped.
class SpriteMask : public Component {
public:
    std::string sprite;
    bool shown = true;
};

}  // namespace googly
