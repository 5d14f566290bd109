#include "game/puzzles/drag/DragHandle.h"

namespace googly {

// Flattened: the roller is only in the way. The scene keeps the ball's button
// under it, so finding the ball is the whole puzzle.
class Level66 : public DragHandle {
public:
    void Ball() { Win(); }
    static void describe(ScriptClass<Level66>& c) {
        describeHandle(c);
        c.handler("Ball", &Level66::Ball);
    }
};
GOOGLY_REGISTER_SCRIPT(Level66);

}  // namespace googly
