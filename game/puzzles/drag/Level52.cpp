#include "game/puzzles/drag/DragHandle.h"

namespace googly {

// Helmet in a tree: once the net has touched something, every drop sends the
// mesh bag there, and only then can the helmet be brought down.
class Level52 : public LatchedContactPiece {
public:
    SceneObject* netPos = nullptr;

    void Helmet() {
        if (isTrigger) Win();
    }
    static void describe(ScriptClass<Level52>& c) {
        describeHandle(c);
        c.field("isTrigger", static_cast<bool Level52::*>(&Level52::isTrigger))
            .field("netPos", &Level52::netPos)
            .handler("Helmet", &Level52::Helmet);
    }

protected:
    bool Counts(const Collider2D&) const override { return true; }
    void Latch(Collider2D& other) override { pos = other.object()->transform.position().xy(); }
    void EndOfDrag() override {
        if (isTrigger && netPos) netPos->transform.SetPosition({pos.x, pos.y, 0});
    }

private:
    Vec2 pos;  // world units, of the last object touched
};
GOOGLY_REGISTER_SCRIPT(Level52);

}  // namespace googly
