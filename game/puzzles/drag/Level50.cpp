#include "game/puzzles/drag/DragHandle.h"

namespace googly {

// Leg before: once the ball has hit the pads it is out, wherever it is let go.
class Level50 : public LatchedContactPiece {
public:
    static void describe(ScriptClass<Level50>& c) { describeHandle(c); }

protected:
    bool Counts(const Collider2D&) const override { return true; }
    void Latch(Collider2D& other) override { isPos = other.object()->transform.position().xy(); }
    void EndOfDrag() override {
        if (!isTrigger) return;
        object()->transform.SetPosition({isPos.x, isPos.y, 0});
        Win();
    }

private:
    Vec2 isPos;  // world units
};
GOOGLY_REGISTER_SCRIPT(Level50);

}  // namespace googly
