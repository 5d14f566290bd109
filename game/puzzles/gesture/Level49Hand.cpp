#include "game/puzzles/gesture/Level49.h"

namespace googly {

// The keeper's hand only reports whether it is held; the swipe itself is read
// from the raw touches.
class Level49Hand : public Script, public PointerDownHandler, public PointerUpHandler {
public:
    void Start() override { level49 = FindFirst<Level49>(); }
    void OnPointerDown(PointerEvent&) override {
        if (level49) level49->isButtonPressed = true;
    }
    void OnPointerUp(PointerEvent&) override {
        if (level49) level49->isButtonPressed = false;
    }
    static void describe(ScriptClass<Level49Hand>&) {}

private:
    Level49* level49 = nullptr;
};
GOOGLY_REGISTER_SCRIPT(Level49Hand);

}  // namespace googly
