#pragma once
#include <deque>
#include <functional>
#include <optional>

#include "engine/core/Settings.h"
#include "engine/net/Http.h"
#include "engine/sdk/AdSdk.h"

namespace googly {

// The ad SDK we ship: no network, no third party. Settings decide whether each
// format is "ready", "not-ready" or "fail" (ready but the show fails), so a build
// without ads and the tests can both use it. A rewarded "video" lasts
// ads.video_seconds and cannot be closed before its end; its events come in the
// order a real SDK sends them. A click on an ad opens ads.click_url.
class LocalAdSdk : public AdSdk {
public:
    LocalAdSdk(const Settings& settings, Web& web) : settings_(settings), web_(web) {}

    void Init(const std::string& appKey) override;
    void SetDebugMode(bool on) override { debug = on; }
    void LoadBanner(const std::string& placement, BannerPosition where) override;
    void DisplayBanner(const std::string& placement) override;
    bool IsInterstitialReady() override { return Mode("ads.interstitial") != "not-ready"; }
    void ShowInterstitial() override;
    bool IsRewardedVideoReady() override { return Mode("ads.rewarded") != "not-ready"; }
    void ShowRewardedVideo() override;
    bool IsPromotionAdReady() override { return Mode("ads.promotion") == "ready"; }
    void ShowPromotionAd(int w, int h, float sx, float sy, float angle) override;
    void HidePromotionAd() override;
    void SetGdprConsent(bool consent) override { gdprConsent = consent; }
    void Subscribe(AdSdkListener* l) override { listeners_.push_back(l); }
    void Unsubscribe(AdSdkListener* l) override;
    void Pump(float dt) override;

    // What is on screen, for the presentation layer and tests.
    enum class Showing { Nothing, Interstitial, RewardedVideo };
    Showing showing() const { return showing_; }
    float secondsLeft() const { return left_; }
    bool bannerShown() const { return bannerShown_; }
    // A rewarded video has played to its end before it may close; other ads close at once.
    bool closable() const;
    // The player closed the ad card; refused while it may not close.
    void Close();
    // The player tapped the ad itself: it stays on, and the advertiser's page opens.
    void Click();

    int initCount = 0, bannerLoads = 0, interstitialsShown = 0, videosShown = 0;
    bool debug = false;
    std::optional<bool> gdprConsent;

private:
    std::string Mode(const std::string& key) const { return settings_.Get(key, "ready"); }
    void Queue(std::function<void(AdSdkListener&)> event) { queue_.push_back(std::move(event)); }

    const Settings& settings_;
    Web& web_;
    std::vector<AdSdkListener*> listeners_;
    std::deque<std::function<void(AdSdkListener&)>> queue_;
    Showing showing_ = Showing::Nothing;
    float left_ = 0;
    bool bannerShown_ = false;
    std::string bannerPlacement_;
};

}  // namespace googly
