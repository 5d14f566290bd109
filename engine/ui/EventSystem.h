#pragma once
#include <map>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Events.h"

namespace googly {

class Engine;
class SceneObject;

// What a finger pressing a screen point finds of the object it aims at.
struct PointerReach {
    enum class Result { Reached, OffScreen, Hidden, Covered };
    Result result = Result::Reached;
    SceneObject* cover = nullptr;  // the raycast target on top, when Covered
};

// Turns pointer input into press, release, click, drag and drop calls on the
// UI objects under the pointers. Each pointer is tracked on its own.
class EventSystem {
public:
    explicit EventSystem(Engine& engine) : engine_(engine) {}

    // Screen pixels a pointer must move from its press before a drag starts.
    float dragThreshold = 10.0f;

    void Process(const std::vector<RawInput>& events);
    SceneObject* currentSelected() const { return selected_; }
    void SetSelected(SceneObject* o) { selected_ = o; }
    // Topmost UI object that takes pointer hits at a screen point, or null.
    SceneObject* Raycast(Vec2 screen) const;
    // Whether a press at this screen point lands on `target`: the same hit test a
    // real press makes, so the input driver can reach only what a finger can.
    PointerReach Reach(const SceneObject& target, Vec2 screen) const;
    // Called when objects go away, so no pointer keeps a dangling target.
    void Forget(const SceneObject* o);
    void Reset();

private:
    struct PointerState {
        PointerEvent data;
        SceneObject* downTarget = nullptr;   // got the press (or the click target)
        SceneObject* clickTarget = nullptr;  // click handler found at the press
        SceneObject* dragTarget = nullptr;   // drag handler found at the press
        bool dragging = false;
        bool eligibleForClick = false;
    };
    void Down(int id, Vec2 pos);
    void Move(int id, Vec2 pos);
    void Up(int id, Vec2 pos);

    Engine& engine_;
    std::map<int, PointerState> pointers_;
    SceneObject* selected_ = nullptr;
};

}  // namespace googly
