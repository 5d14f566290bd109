#include "engine/scene/ScriptRegistry.h"
#include "engine/ui/Ui.h"

namespace googly {

// A place a dragged piece lands exactly on: the piece takes the slot's own
// anchored position, so the two must share parent and anchors.
class ItemSlot : public Script, public DropHandler {
public:
    void OnDrop(PointerEvent& e) override {
        if (!e.pointerDrag) return;
        auto* piece = e.pointerDrag->Get<RectTransform>();
        auto* own = object()->Get<RectTransform>();
        if (piece && own) piece->SetAnchoredPosition(own->anchoredPosition());
    }
    static void describe(ScriptClass<ItemSlot>&) {}
};
GOOGLY_REGISTER_SCRIPT(ItemSlot);

}  // namespace googly
