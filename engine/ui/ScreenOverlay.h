#pragma once
#include <memory>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/DrawList.h"

namespace googly {

class Engine;

// Something shown over the scene by whoever owns it (the store's notice, the
// game's ad card), which may keep the input it covers.
class ScreenOverlay {
public:
    virtual ~ScreenOverlay() = default;
    virtual void Draw(DrawList& list) const = 0;
    // Takes the input it covers before the scene sees it.
    virtual void FilterInput(std::vector<RawInput>& /*events*/) {}
    // The back key: true when it closed something of its own, so nothing under it hears the key.
    virtual bool Back() { return false; }
};

// A kind of overlay every engine shows: each engine made after this makes one,
// in the order the kinds were registered, under the engine's own.
using OverlayMaker = std::unique_ptr<ScreenOverlay> (*)(Engine& engine);
bool RegisterOverlay(OverlayMaker make);
const std::vector<OverlayMaker>& RegisteredOverlays();

}  // namespace googly
