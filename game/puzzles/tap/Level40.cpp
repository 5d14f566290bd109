#include "game/puzzles/tap/FindTap.h"

namespace googly {

// Biggest ball: the sun is the biggest ball in the picture.
class Level40 : public TapLevel {
public:
    void Sun() { Win(); }
    static void describe(ScriptClass<Level40>& c) { c.handler("Sun", &Level40::Sun); }
};
GOOGLY_REGISTER_SCRIPT(Level40);

}  // namespace googly
