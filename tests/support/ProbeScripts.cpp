/*
 * Makes the probe follow a drag, counts its recorded calls and registers it so that scenes can
 * name it and wire its handlers.
 */
#include "tests/support/ProbeScripts.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/ui/Ui.h"

namespace googly::test {

void Probe::OnDrag(PointerEvent& e) {
    calls.push_back("drag");
    if (!followPointer) return;
    // Pointer movement is in screen units, so at a canvas scale of 2 a 10-unit move shifts the
    // rect by 5.
    if (auto* rect = object()->Get<RectTransform>())
        rect->SetAnchoredPosition(rect->anchoredPosition() + e.delta / engine().canvasScale());
}

int Probe::Count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

void Probe::describe(ScriptClass<Probe>& c) {
    c.field("followPointer", &Probe::followPointer).handler("Clicked", &Probe::Clicked).handler("Heard", &Probe::Heard);
}

GOOGLY_REGISTER_SCRIPT(Probe);

}  // namespace googly::test
