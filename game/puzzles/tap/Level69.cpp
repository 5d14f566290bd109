#include "game/puzzles/tap/FindTap.h"

namespace googly {

// Skipper: the captain, not the kid with the skipping rope.
class Level69 : public TapLevel {
public:
    void Captain() { Win(); }
    static void describe(ScriptClass<Level69>& c) { c.handler("Captain", &Level69::Captain); }
};
GOOGLY_REGISTER_SCRIPT(Level69);

}  // namespace googly
