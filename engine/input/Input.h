#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace googly {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;       // screen pixels, origin bottom-left, y up
    Vec2 deltaPosition;  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

// One thing a backend saw happen, queued for the next frame.
struct RawInput {
    enum class Kind { PointerDown, PointerMove, PointerUp, Wheel, Acceleration };
    Kind kind;
    int pointer = 0;  // pointer 0 is the mouse or the first finger
    Vec2 position;    // screen pixels, y up
    Vec3 value;       // wheel amount in x; acceleration in g
};

// Input state as scripts read it. The first pointer is also the primary mouse button.
class Input {
public:
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int i) const { return touches_.at(i); }
    const std::vector<Touch>& touches() const { return touches_; }

    bool GetMouseButton(int button) const { return button == 0 && mouseHeld_; }
    bool GetMouseButtonDown(int button) const { return button == 0 && mouseDown_; }
    bool GetMouseButtonUp(int button) const { return button == 0 && mouseUp_; }
    Vec2 mousePosition() const { return mousePosition_; }
    float mouseScrollDelta() const { return scroll_; }
    Vec3 acceleration() const { return acceleration_; }

    // Engine side: start a frame from the queued raw events.
    void BeginFrame(const std::vector<RawInput>& events);
    void SetAcceleration(Vec3 g) { acceleration_ = g; }
    // A scene load: every finger and the button are let go, without an end
    // phase (the scene that saw them go down is gone).
    void LiftAll();

private:
    struct Pointer {
        int id;
        Vec2 position;
        Vec2 lastFramePosition;
        bool endedThisFrame = false;
        bool beganThisFrame = false;
        // Lifted in the frame it began: reported as Began now and Ended next frame.
        bool endsNextFrame = false;
    };
    std::vector<Pointer> pointers_;
    std::vector<Touch> touches_;
    bool mouseHeld_ = false, mouseDown_ = false, mouseUp_ = false;
    bool mouseUpNextFrame_ = false;
    Vec2 mousePosition_;
    float scroll_ = 0;
    Vec3 acceleration_{0, 0, -1};
};

}  // namespace googly
