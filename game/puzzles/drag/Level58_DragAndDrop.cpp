#include "game/puzzles/drag/DragHandle.h"

namespace googly {

// Cup holder: a touch of the holder on the way is remembered, so the cup
// ends up in it however it is let go afterwards.
class Level58_DragAndDrop : public LatchedContactPiece {
public:
    static void describe(ScriptClass<Level58_DragAndDrop>& c) { describeHandle(c); }

protected:
    bool Counts(const Collider2D& other) const override { return other.object()->name == "Holder"; }
    void Latch(Collider2D& other) override { collisionObj = &other.object()->transform; }
    void EndOfDrag() override {
        if (!isTrigger || !collisionObj) {
            ReturnToStart();
            return;
        }
        SnapOnto(*collisionObj);
        Win();
    }

private:
    Transform* collisionObj = nullptr;
};
GOOGLY_REGISTER_SCRIPT(Level58_DragAndDrop);

}  // namespace googly
