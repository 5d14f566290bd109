#include "engine/Engine.h"
#include "engine/scene/Script.h"
#include "engine/scene/ScriptRegistry.h"

namespace googly {

// The "?" of the level frame: shows how a desk stands in for touch and tilt.
class HelpButton : public Script {
public:
    void Help() { engine().ToggleHelpOverlay(); }
    static void describe(ScriptClass<HelpButton>& c) { c.handler("Help", &HelpButton::Help); }
};

GOOGLY_REGISTER_SCRIPT(HelpButton);

}  // namespace googly
