#pragma once
#include "engine/core/Math.h"

namespace googly {

class SceneObject;

// What the UI event system hands to pointer and drag handlers. Positions and
// movement are in screen pixels, y up.
struct PointerEvent {
    int pointerId = 0;
    Vec2 position;
    Vec2 delta;
    Vec2 pressPosition;
    SceneObject* pointerPress = nullptr;
    SceneObject* pointerDrag = nullptr;  // the object being dragged, if any
};

struct PointerDownHandler {
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEvent&) = 0;
};
struct PointerUpHandler {
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEvent&) = 0;
};
struct PointerClickHandler {
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEvent&) = 0;
};
struct BeginDragHandler {
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEvent&) = 0;
};
struct DragHandler {
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEvent&) = 0;
};
struct EndDragHandler {
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEvent&) = 0;
};
struct DropHandler {
    virtual ~DropHandler() = default;
    virtual void OnDrop(PointerEvent&) = 0;
};

}  // namespace googly
