#include "engine/ui/ScreenOverlay.h"

namespace googly {

namespace {
// Filled while the program starts, by each kind's registration.
std::vector<OverlayMaker>& Kinds() {
    static std::vector<OverlayMaker> kinds;
    return kinds;
}
}  // namespace

bool RegisterOverlay(OverlayMaker make) {
    Kinds().push_back(make);
    return true;
}

const std::vector<OverlayMaker>& RegisteredOverlays() { return Kinds(); }

}  // namespace googly
