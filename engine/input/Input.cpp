/*
 * Builds the mouse and touch state of one frame from the raw events passed in. BeginFrame has to
 * run once a frame, even without events: it ages the pointers kept from the last frame, applies
 * the new events in order, then rebuilds the touch list from the pointers. Pointer 0 also drives
 * the mouse.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace googly {

void Input::BeginFrame(const std::vector<RawInput>& events) {
    std::erase_if(pointers_, [](const Pointer& p) { return p.endedThisFrame; });
    for (auto& p : pointers_) {
        p.lastFramePosition = p.position;
        p.beganThisFrame = false;
        // A touch pressed and lifted within one frame shows as Began in that frame and Ended in
        // the next, so neither phase is lost.
        if (p.endsNextFrame) {
            p.endsNextFrame = false;
            p.endedThisFrame = true;
        }
    }
    mouseDown_ = false;
    mouseUp_ = mouseUpNextFrame_;
    if (mouseUpNextFrame_) mouseHeld_ = false;
    mouseUpNextFrame_ = false;
    scroll_ = 0;

    auto find = [this](int id) -> Pointer* {
        // Skips pointers that are ending, so an id pressed again in the same frame starts a new
        // touch.
        for (auto& p : pointers_)
            if (p.id == id && !p.endedThisFrame && !p.endsNextFrame) return &p;
        return nullptr;
    };
    for (const RawInput& e : events) {
        switch (e.kind) {
            case RawInput::Kind::PointerDown:
                if (!find(e.pointer)) pointers_.push_back({e.pointer, e.position, e.position, false, true});
                if (e.pointer == 0) mouseDown_ = mouseHeld_ = true;
                break;
            case RawInput::Kind::PointerMove:
                if (Pointer* p = find(e.pointer)) p->position = e.position;
                break;
            case RawInput::Kind::PointerUp:
                if (Pointer* p = find(e.pointer)) {
                    p->position = e.position;
                    (p->beganThisFrame ? p->endsNextFrame : p->endedThisFrame) = true;
                }
                if (e.pointer == 0 && mouseHeld_) {
                    // A click within one frame is held for it and released in the next.
                    if (mouseDown_) {
                        mouseUpNextFrame_ = true;
                    } else {
                        mouseHeld_ = false;
                        mouseUp_ = true;
                    }
                }
                break;
            case RawInput::Kind::Wheel: scroll_ += e.value.x; break;
            case RawInput::Kind::Acceleration: acceleration_ = e.value; break;
        }
        // Wheel and motion events can carry pointer 0 with an empty position, which would throw
        // the mouse to {0, 0}.
        if (e.pointer == 0 && e.kind != RawInput::Kind::Wheel && e.kind != RawInput::Kind::Acceleration)
            mousePosition_ = e.position;
    }

    touches_.clear();
    for (const auto& p : pointers_) {
        Touch t;
        t.fingerId = p.id;
        t.position = p.position;
        t.deltaPosition = p.beganThisFrame ? Vec2{} : p.position - p.lastFramePosition;
        if (p.beganThisFrame) t.phase = TouchPhase::Began;
        else if (p.endedThisFrame) t.phase = TouchPhase::Ended;
        else if (t.deltaPosition.x != 0 || t.deltaPosition.y != 0) t.phase = TouchPhase::Moved;
        else t.phase = TouchPhase::Stationary;
        touches_.push_back(t);
    }
}

// Drops the pointers without reporting Ended or a mouse release; a later PointerUp for one of them
// is then ignored.
void Input::LiftAll() {
    pointers_.clear();
    touches_.clear();
    mouseHeld_ = mouseDown_ = mouseUp_ = mouseUpNextFrame_ = false;
}

}  // namespace googly
