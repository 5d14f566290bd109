/*
 * Turns raw pointer events into handler calls on scene objects. Down raycasts once and stores the
 * press, click and drag targets under the pointer's id; Move and Up then work from those stored
 * targets, so a drag goes on after the pointer has left the object. Forget nulls stored targets
 * and Execute skips null ones, so an object that goes away between events drops out of the
 * gesture.
 */
#include "engine/ui/EventSystem.h"

#include "engine/Engine.h"
#include "engine/scene/Script.h"
#include "engine/ui/OutOfView.h"
#include "engine/ui/Ui.h"

namespace googly {

namespace {

// Only scripts can be disabled here; other components count as usable. HandlerUp passes over a
// disabled script and keeps climbing, so a parent may handle the event instead.
bool Usable(Component* c) {
    if (auto* s = dynamic_cast<Script*>(c)) return s->enabled;
    return true;
}

// First object from `o` up through its parents with a component of handler kind H.
template <class H>
SceneObject* HandlerUp(SceneObject* o) {
    for (; o; o = o->parent())
        for (auto& c : o->components())
            if (dynamic_cast<H*>(c.get()) && Usable(c.get())) return o;
    return nullptr;
}

// Calls every usable component of `o` that handles H. Components may be
// destroyed by the call, so the list is copied first.
template <class H, class Fn>
void Execute(SceneObject* o, Fn fn) {
    if (!o || o->destroyed() || !o->activeInHierarchy()) return;
    std::vector<H*> handlers;
    for (auto& c : o->components())
        if (auto* h = dynamic_cast<H*>(c.get()); h && Usable(c.get())) handlers.push_back(h);
    for (H* h : handlers) {
        // An earlier handler may have destroyed the object, and the remaining pointers must then
        // not be called.
        if (o->destroyed()) return;
        fn(*h);
    }
}

bool TakesHits(const SceneObject& o) {
    if (auto* img = o.Get<Image>(); img && img->shown && img->raycastTarget) return true;
    if (auto* txt = o.Get<TextLabel>(); txt && txt->shown && txt->raycastTarget) return true;
    return false;
}

// One non-blocking group anywhere above lets hits through the whole subtree; a blocking group
// nested inside it does not turn them back on.
bool BlockedByGroup(const SceneObject* o) {
    for (; o; o = o->parent())
        if (auto* g = o->Get<CanvasGroup>(); g && !g->blocksRaycasts) return true;
    return false;
}

}  // namespace

SceneObject* EventSystem::Raycast(Vec2 screen) const {
    Vec2 canvasPoint = engine_.ScreenToCanvas(screen);
    SceneObject* hit = nullptr;
    // Objects come in draw order and each match overwrites the last, so the one drawn latest, on
    // top, wins.
    engine_.VisitDrawOrder([&](SceneObject& o) {
        auto* rect = o.Get<RectTransform>();
        if (rect && TakesHits(o) && rect->Contains(canvasPoint) && !BlockedByGroup(&o) && !ParkedOutOfView(o)) hit = &o;
    });
    return hit;
}

PointerReach EventSystem::Reach(const SceneObject& target, Vec2 screen) const {
    const Vec2 size = engine_.screenSize();
    // The range is half open: on a screen 800 wide, x = 799.5 is inside and 800 is not. Written as
    // a negated test so that a NaN coordinate also counts as off screen.
    if (!(screen.x >= 0 && screen.y >= 0 && screen.x < size.x && screen.y < size.y))
        return {PointerReach::Result::OffScreen};
    if (target.destroyed() || !target.activeInHierarchy()) return {PointerReach::Result::Hidden};
    SceneObject* hit = Raycast(screen);
    if (hit && (hit == &target || hit->IsDescendantOf(&target))) return {};
    auto* img = target.Get<Image>();
    auto* txt = target.Get<TextLabel>();
    // The image decides when the target has one; the label's shown flag counts only without an
    // image.
    if ((img && !img->shown) || (!img && txt && !txt->shown)) return {PointerReach::Result::Hidden};
    // A press on what the target sits on still lands on the target's place.
    if (hit && !target.IsDescendantOf(hit)) return {PointerReach::Result::Covered, hit};
    return {};
}

void EventSystem::Process(const std::vector<RawInput>& events) {
    for (const RawInput& e : events) {
        switch (e.kind) {
            case RawInput::Kind::PointerDown: Down(e.pointer, e.position); break;
            case RawInput::Kind::PointerMove: Move(e.pointer, e.position); break;
            case RawInput::Kind::PointerUp: Up(e.pointer, e.position); break;
            default: break;
        }
    }
}

void EventSystem::Down(int id, Vec2 pos) {
    PointerState st;
    st.data.pointerId = id;
    st.data.position = st.data.pressPosition = pos;
    SceneObject* hit = Raycast(pos);
    SceneObject* down = HandlerUp<PointerDownHandler>(hit);
    st.clickTarget = HandlerUp<PointerClickHandler>(hit);
    // An object with only a click handler still becomes the press target, so it gets the release
    // call and appears as pointerPress. OnPointerDown goes only to a real press handler.
    st.downTarget = down ? down : st.clickTarget;
    st.dragTarget = HandlerUp<DragHandler>(hit);
    st.eligibleForClick = true;
    st.data.pointerPress = st.downTarget;
    // A press selects the pressed control, as a keypad reads it back.
    if (auto* b = st.clickTarget ? st.clickTarget->Get<Button>() : nullptr; b && b->interactable)
        selected_ = st.clickTarget;
    else if (hit) selected_ = nullptr;
    // Stored before the handler runs, so that Forget can reach these targets if the handler
    // removes an object.
    pointers_[id] = st;
    PointerState& ref = pointers_[id];
    if (down) Execute<PointerDownHandler>(down, [&](PointerDownHandler& h) { h.OnPointerDown(ref.data); });
}

void EventSystem::Move(int id, Vec2 pos) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    PointerState& st = it->second;
    st.data.delta = pos - st.data.position;
    st.data.position = pos;
    if (!st.dragTarget) return;
    if (!st.dragging) {
        // Measured from the press, not from the last move: with a threshold of 10, moving by (6,
        // 8) is exactly 10 and starts the drag, while (6, 7) does not.
        if ((pos - st.data.pressPosition).length() < dragThreshold) return;
        st.dragging = true;
        st.data.pointerDrag = st.dragTarget;
        // When a parent takes over the drag from a pressed child, the child is released and its
        // click cancelled. The fields are cleared before the call so that Up does not release it a
        // second time. If one object takes both press and drag, it stays pressed and can still be
        // clicked.
        if (st.downTarget != st.dragTarget) {
            SceneObject* press = st.downTarget;
            st.eligibleForClick = false;
            st.downTarget = nullptr;
            st.data.pointerPress = nullptr;
            Execute<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(st.data); });
        }
        Execute<BeginDragHandler>(st.dragTarget, [&](BeginDragHandler& h) { h.OnBeginDrag(st.data); });
    }
    // Tested again because OnBeginDrag may have led to Forget clearing the target.
    if (st.dragTarget) Execute<DragHandler>(st.dragTarget, [&](DragHandler& h) { h.OnDrag(st.data); });
}

void EventSystem::Up(int id, Vec2 pos) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    // Copied and erased before any handler runs, so a handler that calls Reset cannot free the
    // state still in use here.
    PointerState st = it->second;
    pointers_.erase(it);
    st.data.delta = pos - st.data.position;
    st.data.position = pos;

    Execute<PointerUpHandler>(st.downTarget, [&](PointerUpHandler& h) { h.OnPointerUp(st.data); });
    SceneObject* over = Raycast(pos);
    // A click needs the release to lead up to the same click handler as the press; the objects
    // actually hit may be different children of it.
    if (st.eligibleForClick && st.clickTarget && HandlerUp<PointerClickHandler>(over) == st.clickTarget)
        Execute<PointerClickHandler>(st.clickTarget, [&](PointerClickHandler& h) { h.OnPointerClick(st.data); });
    if (st.dragging) {
        // The search starts at the topmost hit, so a dragged object that still takes hits can hide
        // the drop target beneath it. The drop comes before the end of the drag, so OnEndDrag can
        // see its outcome.
        if (SceneObject* drop = HandlerUp<DropHandler>(over))
            Execute<DropHandler>(drop, [&](DropHandler& h) { h.OnDrop(st.data); });
        Execute<EndDragHandler>(st.dragTarget, [&](EndDragHandler& h) { h.OnEndDrag(st.data); });
    }
}

// Compares this one address only, so each child that goes away needs its own call.
void EventSystem::Forget(const SceneObject* o) {
    for (auto& [id, st] : pointers_) {
        for (SceneObject** p :
             {&st.downTarget, &st.clickTarget, &st.dragTarget, &st.data.pointerDrag, &st.data.pointerPress})
            if (*p == o) *p = nullptr;
    }
    if (selected_ == o) selected_ = nullptr;
}

// Drops every gesture without sending release or end-of-drag calls.
void EventSystem::Reset() {
    pointers_.clear();
    selected_ = nullptr;
}

}  // namespace googly
