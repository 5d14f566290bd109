#include "game/puzzles/gesture/PinchZoom.h"

namespace googly {

// Miles wide: stretch the bat until it reaches the ball. The size test sits
// on the upper limit, so in practice the bat's touch on the ball wins.
class Level16 : public PinchZoom {
public:
    Level16() : PinchZoom(2.3f, 3.1f) {}
    static void describe(ScriptClass<Level16>& c) { describeZoom(c); }

protected:
    void Check() override {
        if (scaleX() > 3.1f) Win();
    }
};
GOOGLY_REGISTER_SCRIPT(Level16);

}  // namespace googly
