#pragma once
#include <map>
#include <set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/ui/ScreenOverlay.h"

namespace googly {

class Engine;
class LocalAdSdk;

// How the ad SDK we ship puts its ads on screen: a banner strip along the
// bottom, and a full-screen card for an interstitial or a rewarded video that
// covers the game and keeps its input until the player closes it. Another SDK
// presents its own ads; then this draws and takes nothing. Every engine shows one.
class AdCard : public ScreenOverlay {
public:
    explicit AdCard(Engine& engine);

    bool covering() const;
    // Takes the input the card covers; a tap on its close button closes the ad,
    // and a tap on the card itself is a click on the ad.
    void FilterInput(std::vector<RawInput>& events) override;
    void Draw(DrawList& list) const override;
    // The back key while a card is up: it closes the card (a video that must
    // play on keeps it) and nothing under it. False when no card is up.
    bool Back() override;

    // The card, centred on the canvas, and its close button, in canvas units.
    static constexpr Vec2 kCardSize{520, 360};
    static constexpr Vec2 kCloseCentre{228, 148};
    static constexpr Vec2 kCloseSize{48, 48};
    static constexpr float kBannerHeight = 30;

private:
    bool OnClose(Vec2 screen) const;
    bool OnCard(Vec2 screen) const;
    void Tapped(Vec2 pressed, Vec2 released) const;

    Engine& engine_;
    LocalAdSdk* const sdk_;            // null when the engine runs another SDK
    std::map<int, Vec2> cardPresses_;  // pointers that went down on the card
    std::set<int> gameHeld_;           // pointers the game saw go down
};

}  // namespace googly
