#include "engine/scene/ScriptRegistry.h"
#include "engine/ui/Ui.h"

namespace googly {

// A falling ball is caught the moment a finger lands on it: by the time that
// finger lifts, the ball has fallen out from under it. The press does what the
// ball's button would, once.
class CatchOnPress : public Script, public PointerDownHandler {
public:
    void OnPointerDown(PointerEvent&) override {
        auto* button = object()->Get<Button>();
        if (!button || !button->interactable || !button->onClick) return;
        button->interactable = false;
        button->onClick();
    }
    static void describe(ScriptClass<CatchOnPress>&) {}
};
GOOGLY_REGISTER_SCRIPT(CatchOnPress);

}  // namespace googly
