/*
 * Shows the local ad SDK's ads and takes the player's touches on them. Draw turns the SDK's
 * current state into rectangles and text, while FilterInput edits the input list in place and
 * holds back what the card covers. A press on the card is remembered by pointer id until its
 * release, which Tapped turns into a close or a click. Whether an ad is up is known only to the
 * SDK, so covering() asks it on each call.
 */
#include "game/services/AdCard.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/core/Settings.h"
#include "engine/sdk/LocalAdSdk.h"

namespace googly {

namespace {

const Color kInk{0.118f, 0.165f, 0.267f, 1};
const Color kPaper{1, 1, 1, 1};
const Color kGrey{0.38f, 0.42f, 0.48f, 1};
const Color kAccent{1.0f, 0.784f, 0.239f, 1};

// Released this far off, a held press ends on nothing: no click lands under the card.
const Vec2 kNowhere{-100000, -100000};

}  // namespace

// The cast is made once, so the engine's ad SDK must exist before the card does and stay the same
// object for the card's life.
AdCard::AdCard(Engine& engine) : engine_(engine), sdk_(dynamic_cast<LocalAdSdk*>(&engine.ads())) {}

bool AdCard::covering() const {
    LocalAdSdk* sdk = sdk_;
    return sdk && sdk->showing() != LocalAdSdk::Showing::Nothing;
}

// Edges count as inside: x from 204 to 252 and y from 124 to 172 in canvas units.
bool AdCard::OnClose(Vec2 screen) const {
    Vec2 p = engine_.ScreenToCanvas(screen);
    return std::abs(p.x - kCloseCentre.x) <= kCloseSize.x / 2 && std::abs(p.y - kCloseCentre.y) <= kCloseSize.y / 2;
}

bool AdCard::OnCard(Vec2 screen) const {
    Vec2 p = engine_.ScreenToCanvas(screen);
    return std::abs(p.x) <= kCardSize.x / 2 && std::abs(p.y) <= kCardSize.y / 2;
}

// The button lies within the card, so it is tested first; otherwise closing would count as a
// click. Both ends of the tap must hit, so a drag in from the dimmed surround does nothing.
void AdCard::Tapped(Vec2 pressed, Vec2 released) const {
    LocalAdSdk* sdk = sdk_;
    if (!sdk) return;
    // The close button, hidden while a video must play on, is never a click on the ad.
    if (OnClose(pressed) && OnClose(released)) {
        if (sdk->closable()) sdk->Close();
    } else if (OnCard(pressed) && OnCard(released)) {
        sdk->Click();
    }
}

bool AdCard::Back() {
    if (!covering()) return false;
    // covering() has already ruled out a null SDK here.
    if (sdk_->closable()) sdk_->Close();
    return true;
}

void AdCard::FilterInput(std::vector<RawInput>& events) {
    // Read once: after a tap closes the ad, later events in the same batch still count as covered.
    const bool cover = covering();
    // With a finger still down from an ad that has gone, the filter must keep running, or the game
    // would get a release without its press.
    if (!cover && cardPresses_.empty()) {
        for (const RawInput& e : events) {
            if (e.kind == RawInput::Kind::PointerDown) gameHeld_.insert(e.pointer);
            if (e.kind == RawInput::Kind::PointerUp) gameHeld_.erase(e.pointer);
        }
        return;
    }
    std::vector<RawInput> kept;
    for (RawInput e : events) {
        switch (e.kind) {
            case RawInput::Kind::Wheel:
            case RawInput::Kind::Acceleration:
                if (!cover) kept.push_back(e);
                break;
            case RawInput::Kind::PointerDown:
                if (cover) {
                    cardPresses_[e.pointer] = e.position;
                } else {
                    gameHeld_.insert(e.pointer);
                    kept.push_back(e);
                }
                break;
            case RawInput::Kind::PointerMove:
                // A press that began on the card stays the card's, even once the ad is gone.
                if (!cardPresses_.count(e.pointer) && !cover) kept.push_back(e);
                break;
            case RawInput::Kind::PointerUp:
                if (auto it = cardPresses_.find(e.pointer); it != cardPresses_.end()) {
                    // If the ad went away while the finger was down, the release is swallowed and
                    // does nothing.
                    if (cover) Tapped(it->second, e.position);
                    cardPresses_.erase(it);
                } else {
                    // The game saw this press begin, so it must also see it end, or it would think
                    // the pointer still held.
                    if (cover) e.position = kNowhere;
                    gameHeld_.erase(e.pointer);
                    kept.push_back(e);
                }
                break;
        }
    }
    events = std::move(kept);
}

void AdCard::Draw(DrawList& list) const {
    LocalAdSdk* sdk = sdk_;
    if (!sdk) return;
    // The screen's own edges in canvas units: a wider or taller window shows more.
    const Vec2 low = engine_.ScreenToCanvas({0, 0});
    const Vec2 high = engine_.ScreenToCanvas(engine_.screenSize());
    const Vec2 screenSize = high - low;

    if (sdk->bannerShown()) {
        const Vec2 c{0, low.y + kBannerHeight / 2};
        list.push_back(RectCommand(c, {screenSize.x, kBannerHeight}, {0.93f, 0.94f, 0.95f, 0.97f}));
        list.push_back(RectCommand({low.x + 18, c.y}, {24, 16}, kAccent));
        list.push_back(TextCommand({low.x + 18, c.y}, {24, 16}, "Ad", 11, kInk, TextAlign::Center, true));
        list.push_back(TextCommand(c, {440, kBannerHeight}, "Advertisement  -  your banner here", 14, kGrey));
    }

    const auto showing = sdk->showing();
    if (showing == LocalAdSdk::Showing::Nothing) return;
    const bool video = showing == LocalAdSdk::Showing::RewardedVideo;
    list.push_back(RectCommand((low + high) * 0.5f, screenSize, {0.043f, 0.063f, 0.125f, 0.94f}));
    list.push_back(RectCommand({0, 0}, kCardSize, kPaper));
    list.push_back(RectCommand({0, 150}, {520, 60}, kAccent));
    list.push_back(TextCommand({-20, 150}, {400, 50}, "Advertisement", 28, kInk, TextAlign::Center, true));
    if (sdk->closable()) {
        list.push_back(RectCommand(kCloseCentre, kCloseSize, kInk));
        list.push_back(TextCommand(kCloseCentre, kCloseSize, "X", 26, kPaper, TextAlign::Center, true));
    }
    list.push_back(TextCommand({0, -140}, {460, 30}, "Tap the ad to visit the advertiser", 15, kGrey));
    if (!video) {
        list.push_back(TextCommand({0, 30}, {460, 60}, "An ad would play here.", 24, kInk));
        list.push_back(TextCommand({0, -60}, {460, 40}, "Close it to play on.", 18, kGrey));
        return;
    }
    // With no length set this is 0, and the bar below is drawn full instead of dividing by zero.
    const float total = engine_.settings().GetFloat("ads.video_seconds", 0);
    const float left = sdk->secondsLeft();
    // The reward is granted as the video starts; what is left is watching it to its end.
    list.push_back(TextCommand({0, 50}, {460, 50}, "Reward granted", 26, kInk, TextAlign::Center, true));
    // Rounded up, so 7.2 seconds left reads 8 and the count never shows 0 while the video runs.
    std::string line = left > 0 ? "The video ends in " + std::to_string(static_cast<int>(std::ceil(left))) + " s"
                                : "Video over: close it to play on.";
    list.push_back(TextCommand({0, -10}, {460, 40}, line, 20, kGrey));
    // The bar fills from the left as the video runs.
    const float done = total > 0 ? std::min(1.0f, std::max(0.0f, 1 - left / total)) : 1.0f;
    // The filled part is placed by its centre. With 30 seconds in total and 7.5 left, done is
    // 0.75: the fill is 300 wide, centred at -50, and so starts at -200, the bar's left end.
    const float width = 400;
    list.push_back(RectCommand({0, -80}, {width, 20}, {0.88f, 0.9f, 0.92f, 1}));
    if (done > 0)
        list.push_back(
            RectCommand({-width / 2 + width * done / 2, -80}, {width * done, 20}, {0.18f, 0.49f, 0.196f, 1}));
}

[[maybe_unused]] static const bool kAdCardRegistered =
    RegisterOverlay([](Engine& engine) -> std::unique_ptr<ScreenOverlay> { return std::make_unique<AdCard>(engine); });

}  // namespace googly
