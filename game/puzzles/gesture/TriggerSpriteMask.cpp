#include "game/puzzles/gesture/ContactTrigger.h"

namespace googly {

// Something has to stay in the area for two seconds to count.
class TriggerSpriteMask : public ConfirmedContact {
public:
    bool isTrigger = false;

    TriggerSpriteMask() : ConfirmedContact(2.0f) {}
    static void describe(ScriptClass<TriggerSpriteMask>& c) { c.field("isTrigger", &TriggerSpriteMask::isTrigger); }

protected:
    void Inside(bool inside) override { isTrigger = inside; }
    bool Holds() const override { return isTrigger; }
};
GOOGLY_REGISTER_SCRIPT(TriggerSpriteMask);

}  // namespace googly
