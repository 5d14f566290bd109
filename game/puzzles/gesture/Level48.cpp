#include "game/puzzles/gesture/PinchZoom.h"

namespace googly {

// Big head: the helmet only fits once his head has grown near its limit.
class Level48 : public PinchZoom {
public:
    Level48() : PinchZoom(0.0f, 0.0f) {}
    static void describe(ScriptClass<Level48>& c) { describeZoom(c); }

protected:
    // In double, so a scale that holds the float nearest the limit still fits.
    void Contact(Collider2D&) override {
        if (static_cast<double>(scaleX()) > static_cast<double>(zoomOutMax) - 0.2) Win();
    }
};
GOOGLY_REGISTER_SCRIPT(Level48);

}  // namespace googly
