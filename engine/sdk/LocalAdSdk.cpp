/*
 * Plays the part of an ad provider, with outcomes chosen by settings. Calls change the state at
 * once but only queue their events; Pump runs the ad's clock, may close the ad, and then hands the
 * queue to the listeners. Interstitials and rewarded videos share one showing state and one
 * countdown, while promotions only send events.
 */
#include "engine/sdk/LocalAdSdk.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/net/WebAddress.h"

namespace googly {

namespace {
const char* kScene = "googly";
}

void LocalAdSdk::Init(const std::string& appKey) {
    ++initCount;
    // An empty app key fails even when the setting says "ok".
    if (settings_.Get("ads.init", "ok") == "fail" || appKey.empty())
        Queue([](AdSdkListener& l) { l.OnInitError("initialisation failed"); });
    else Queue([](AdSdkListener& l) { l.OnInitSuccess(); });
}

void LocalAdSdk::LoadBanner(const std::string& placement, BannerPosition) {
    ++bannerLoads;
    bannerPlacement_ = placement;
    // Banners have no separate show failure, so "not-ready" and "fail" both end as a failed load.
    if (Mode("ads.banner") == "ready") Queue([](AdSdkListener& l) { l.BannerLoadSuccessEvent(); });
    else Queue([](AdSdkListener& l) { l.BannerLoadFailedEvent("no fill"); });
}

void LocalAdSdk::DisplayBanner(const std::string& placement) {
    // Only the placement named in the latest load can be displayed; another name changes nothing.
    if (placement == bannerPlacement_) bannerShown_ = true;
}

void LocalAdSdk::ShowInterstitial() {
    // Leaves before the counter and the showing state are touched, so a failed show never needs
    // closing.
    if (Mode("ads.interstitial") == "fail") {
        Queue([](AdSdkListener& l) { l.InterstitialAdShowFailedEvent("show failed"); });
        return;
    }
    ++interstitialsShown;
    showing_ = Showing::Interstitial;
    // This time only delays the automatic close; closable() lets the player close an interstitial
    // at any moment.
    left_ = settings_.GetFloat("ads.interstitial_seconds", 0);
    Queue([](AdSdkListener& l) { l.InterstitialAdShowedEvent(kScene); });
}

void LocalAdSdk::ShowRewardedVideo() {
    if (Mode("ads.rewarded") == "fail") {
        Queue([](AdSdkListener& l) { l.RewardedVideoAdShowFailedEvent("show failed"); });
        return;
    }
    ++videosShown;
    showing_ = Showing::RewardedVideo;
    left_ = settings_.GetFloat("ads.video_seconds", 0);
    Queue([](AdSdkListener& l) { l.RewardedVideoAdShowedEvent(kScene); });
    Queue([](AdSdkListener& l) { l.RewardedVideoAdStartedEvent(kScene); });
}

void LocalAdSdk::ShowPromotionAd(int, int, float, float, float) {
    Queue([](AdSdkListener& l) { l.PromotionAdShowedEvent(kScene); });
}

void LocalAdSdk::HidePromotionAd() {
    Queue([](AdSdkListener& l) { l.PromotionAdHiddenEvent(kScene); });
}

// Removes every entry for the listener, even if it subscribed twice.
void LocalAdSdk::Unsubscribe(AdSdkListener* l) { std::erase(listeners_, l); }

bool LocalAdSdk::closable() const {
    // With ads.video_seconds at 2 and frames of 0.5, this turns true on the fourth Pump.
    if (showing_ == Showing::RewardedVideo) return left_ <= 0;
    return showing_ != Showing::Nothing;
}

void LocalAdSdk::Close() {
    // Also stops a second Close from rewarding twice, because the first one resets the showing
    // state.
    if (!closable()) return;
    if (showing_ == Showing::RewardedVideo) {
        Queue([](AdSdkListener& l) { l.RewardedVideoAdEndedEvent(kScene); });
        // Queued ahead of the closed event, so a listener knows about the reward by the time it
        // hears of the closing.
        Queue([](AdSdkListener& l) { l.RewardedVideoAdRewardedEvent(kScene); });
        Queue([](AdSdkListener& l) { l.RewardedVideoAdClosedEvent(kScene); });
    } else {
        Queue([](AdSdkListener& l) { l.InterstitialAdClosedEvent(kScene); });
    }
    showing_ = Showing::Nothing;
    left_ = 0;
}

void LocalAdSdk::Click() {
    if (showing_ == Showing::RewardedVideo) Queue([](AdSdkListener& l) { l.RewardedVideoAdClickedEvent(kScene); });
    else if (showing_ == Showing::Interstitial) Queue([](AdSdkListener& l) { l.InterstitialAdClickedEvent(kScene); });
    else return;
    const std::string url = settings_.Get("ads.click_url");
    // Only a web page: a setting must never make the browser open a file or a program.
    if (IsPlainWebAddress(url)) web_.OpenUrl(url);
    else GlobalLog().Error("ad click: ads.click_url is not an http or https address");
}

void LocalAdSdk::Pump(float dt) {
    if (showing_ != Showing::Nothing) {
        // Stops at zero, so secondsLeft() is not driven negative by a long frame.
        left_ = std::max(0.0f, left_ - dt);
        // Without a presentation that asks the player, an ad closes itself when it is over.
        if (left_ <= 0 && settings_.Get("ads.auto_close", "true") == "true") Close();
    }
    if (queue_.empty()) return;
    // Takes the whole batch out first: a handler that shows another ad adds to the member queue,
    // which waits for the next Pump instead of growing the deque being walked.
    auto events = std::move(queue_);
    queue_.clear();
    // The listener list is copied afresh for each event, so handlers may subscribe without
    // upsetting the loop; a newcomer starts with the next event.
    for (auto& e : events)
        for (AdSdkListener* l : std::vector<AdSdkListener*>(listeners_)) e(*l);
}

}  // namespace googly
