#include "game/puzzles/gesture/ContactTrigger.h"
#include "game/puzzles/gesture/ScratchCardEffect.h"

namespace googly {

// Something has to stay in the area for two seconds to count. Given a
// `scratch` card, the area counts only once that card is rubbed clear enough.
class TriggerSpriteMask : public ConfirmedContact {
public:
    bool isTrigger = false;
    ScratchCardEffect* scratch = nullptr;

    TriggerSpriteMask() : ConfirmedContact(2.0f) {}
    static void describe(ScriptClass<TriggerSpriteMask>& c) {
        c.field("isTrigger", &TriggerSpriteMask::isTrigger).field("scratch", &TriggerSpriteMask::scratch);
    }

protected:
    void Inside(bool inside) override { isTrigger = inside; }
    bool Holds() const override { return isTrigger && (!scratch || scratch->isRubbed); }
};
GOOGLY_REGISTER_SCRIPT(TriggerSpriteMask);

}  // namespace googly
