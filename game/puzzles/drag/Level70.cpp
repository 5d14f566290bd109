/*
 * Tiles report a touch of their own frame to the shared Level70, which completes the level once
 * both flags are up. Each tile keeps one target point, at first its start position and later its
 * frame, and moves towards it every frame in which it is not held. The pointer handlers only
 * switch that glide off and on around the base class's dragging.
 */
#include <cmath>

#include "game/puzzles/drag/DragHandle.h"
#include "game/puzzles/drag/EnumField.h"

namespace googly {

// 100 for 1: the dash and the one, each in its own frame on the scoreboard.
class Level70 : public Script {
public:
    bool isOne = false;
    bool isMinus = false;

    void Start() override { gameManager = FindFirst<GameManager>(); }
    void Update() override {
        if (isOne && isMinus && gameManager) gameManager->isGameComplete = true;
    }
    static void describe(ScriptClass<Level70>& c) {
        c.field("isOne", &Level70::isOne).field("isMinus", &Level70::isMinus);
    }

private:
    GameManager* gameManager = nullptr;
};
GOOGLY_REGISTER_SCRIPT(Level70);

// A tile let go glides slowly home, or to its frame once it has touched it.
// The step is per frame on purpose: the slow glide is the joke.
class Level70DragAndDrop : public DragHandle {
public:
    enum class No { one = 0, Minus = 1 };
    No no = No::one;

    // A tile one unit from its target needs about 100 frames to get there.
    static constexpr float kStep = 0.01f;  // world units a frame

    void Start() override {
        level70 = FindFirst<Level70>();
        DragHandle::Start();
        // With its own position as the first target, an untouched tile has nowhere to glide.
        target = object()->transform.position().xy();
    }
    void OnBeginDrag(PointerEvent& e) override {
        isHolding = true;
        DragHandle::OnBeginDrag(e);
    }
    void OnDrag(PointerEvent& e) override {
        isHolding = true;
        DragHandle::OnDrag(e);
    }
    void OnEndDrag(PointerEvent& e) override {
        isHolding = false;
        DragHandle::OnEndDrag(e);
    }
    void OnTriggerEnter2D(Collider2D& other) override {
        const std::string& name = other.object()->name;
        const bool own = (no == No::one && name == "OneHold") || (no == No::Minus && name == "MinusHold");
        if (!own) return;
        // The target changes before the level70 check, so the tile glides to its frame even when
        // there is nobody to tell. The flag below goes up at the touch, not when the glide
        // arrives.
        target = other.object()->transform.position().xy();
        if (!level70) return;
        (no == No::one ? level70->isOne : level70->isMinus) = true;
    }
    void Update() override {
        // Gliding during a drag would pull the tile away from the pointer.
        if (isHolding) return;
        const Vec2 at = object()->transform.position().xy();
        if (at.x == target.x && at.y == target.y) return;
        const float dx = target.x - at.x, dy = target.y - at.y;
        const float d = std::sqrt(dx * dx + dy * dy);
        // From (0, 0) to (0.03, 0.04) d is 0.05, so the step is (0.006, 0.008). Within the last
        // 0.01 the target itself is taken, which prevents overshooting and a division by zero.
        const Vec2 next = d <= kStep ? target : Vec2{at.x + dx / d * kStep, at.y + dy / d * kStep};
        object()->transform.SetPosition({next.x, next.y, 0});
    }
    static void describe(ScriptClass<Level70DragAndDrop>& c);

private:
    Vec2 target;
    bool isHolding = false;
    Level70* level70 = nullptr;
};

template <>
struct FieldCodec<Level70DragAndDrop::No> {
    static void Set(Level70DragAndDrop::No& f, const Json& v, RefResolver& r, const std::string& p) {
        SetEnumByName(f, v, r, p, {{"one", Level70DragAndDrop::No::one}, {"Minus", Level70DragAndDrop::No::Minus}});
    }
};

void Level70DragAndDrop::describe(ScriptClass<Level70DragAndDrop>& c) {
    describeHandle(c);
    c.field("no", &Level70DragAndDrop::no);
}
GOOGLY_REGISTER_SCRIPT(Level70DragAndDrop);

}  // namespace googly
