#include "game/puzzles/drag/DragHandle.h"

namespace googly {

// Square leg: the umpire belongs beside the fielder whose leg is a square block.
class Level11 : public TagTargetPiece {
public:
    Level11() : TagTargetPiece("UmpirePlace") {}
    static void describe(ScriptClass<Level11>& c) { describeHandle(c); }
};
GOOGLY_REGISTER_SCRIPT(Level11);

}  // namespace googly
