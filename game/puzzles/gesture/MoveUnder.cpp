#include "engine/scene/ScriptRegistry.h"

namespace googly {

// Level objects all live in the playfield, under the question band. A piece
// that belongs to the band itself (a word, a full stop) moves under `parent`
// when it wakes, where it stays where it is and is drawn over the band.
class MoveUnder : public Script {
public:
    SceneObject* parent = nullptr;

    void Awake() override {
        if (parent) object()->SetParent(parent, true);
    }
    static void describe(ScriptClass<MoveUnder>& c) { c.field("parent", &MoveUnder::parent); }
};
GOOGLY_REGISTER_SCRIPT(MoveUnder);

}  // namespace googly
