#pragma once
#include "engine/ui/ScreenOverlay.h"

namespace googly {

// A one-line strip along the top of the screen while progress is not being
// saved, so the player knows before quitting. Over everything, the ad card too.
class StoreNoticeBanner : public ScreenOverlay {
public:
    explicit StoreNoticeBanner(Engine& engine) : engine_(engine) {}
    void Draw(DrawList& list) const override;

private:
    Engine& engine_;
};

}  // namespace googly
