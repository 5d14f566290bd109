#include "game/puzzles/drag/DragHandle.h"

namespace googly {

// The generic piece. Only level 1 has an open hand to drop it in; elsewhere
// it is just the drag handle of a piece some other script judges.
class DragAndDrop : public TagTargetPiece {
public:
    DragAndDrop() : TagTargetPiece("Hand") {}
    static void describe(ScriptClass<DragAndDrop>& c) { describeHandle(c); }
};
GOOGLY_REGISTER_SCRIPT(DragAndDrop);

}  // namespace googly
