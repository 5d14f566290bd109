#include "game/puzzles/gesture/ContactTrigger.h"

namespace googly {

// He won't walk: won once the pitch strip is empty. The batsman starts on
// it and is reported before the first frame's check.
class Level20Trigger : public ContactTrigger {
public:
    void Update() override {
        if (!isTriggered) Win();
    }
    static void describe(ScriptClass<Level20Trigger>&) {}

protected:
    void Inside(bool inside) override { isTriggered = inside; }

private:
    bool isTriggered = false;
};
GOOGLY_REGISTER_SCRIPT(Level20Trigger);

}  // namespace googly
