/*
 * Separates the game from the ad provider with two interfaces: commands go out through one and
 * results come back as events through the other. Show and load calls return nothing, so a caller
 * learns the outcome only from a listener it has subscribed. Events wait in the SDK until the
 * per-frame pump delivers them, so without that call no result arrives.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace googly {

// Events an ad mediation SDK reports. Delivered on the main thread, between frames.
class AdSdkListener {
public:
    // Every event has an empty default, so a listener overrides just those it needs. Mark
    // overrides as such: a wrong signature would otherwise leave the empty default in place
    // unnoticed.
    virtual ~AdSdkListener() = default;
    virtual void OnInitSuccess() {}
    virtual void OnInitError(const std::string&) {}
    virtual void RewardedVideoAvailabilityChangedEvent(bool) {}
    virtual void RewardedVideoAdShowedEvent(const std::string&) {}
    virtual void RewardedVideoAdShowFailedEvent(const std::string&) {}
    virtual void RewardedVideoAdStartedEvent(const std::string&) {}
    virtual void RewardedVideoAdEndedEvent(const std::string&) {}
    virtual void RewardedVideoAdClickedEvent(const std::string&) {}
    // Separate from the closed event: grant the prize here, since closing alone does not say that
    // it was earned.
    virtual void RewardedVideoAdRewardedEvent(const std::string&) {}
    virtual void RewardedVideoAdClosedEvent(const std::string&) {}
    virtual void InterstitialAdAvailabilityChangedEvent(bool) {}
    virtual void InterstitialAdShowedEvent(const std::string&) {}
    virtual void InterstitialAdShowFailedEvent(const std::string&) {}
    virtual void InterstitialAdClickedEvent(const std::string&) {}
    virtual void InterstitialAdClosedEvent(const std::string&) {}
    virtual void PromotionAdAvailabilityChangedEvent(bool) {}
    virtual void PromotionAdClickedEvent(const std::string&) {}
    virtual void PromotionAdShowedEvent(const std::string&) {}
    virtual void PromotionAdShowFailedEvent(const std::string&) {}
    virtual void PromotionAdHiddenEvent(const std::string&) {}
    // Banner results carry no placement name, so a listener cannot tell two pending loads apart.
    virtual void BannerLoadSuccessEvent() {}
    virtual void BannerLoadFailedEvent(const std::string&) {}
    virtual void BannerClickedEvent() {}
};

enum class BannerPosition { Top, Bottom };

// The operations the game uses on an ad mediation SDK.
class AdSdk {
public:
    virtual ~AdSdk() = default;
    virtual void Init(const std::string& appKey) = 0;
    virtual void SetDebugMode(bool on) = 0;
    virtual void LoadBanner(const std::string& placement, BannerPosition where) = 0;
    virtual void DisplayBanner(const std::string& placement) = 0;
    // Ready does not promise a successful show: LocalAdSdk in "fail" mode answers true here and
    // then reports a failed show, so callers must handle that event too.
    virtual bool IsInterstitialReady() = 0;
    virtual void ShowInterstitial() = 0;
    virtual bool IsRewardedVideoReady() = 0;
    virtual void ShowRewardedVideo() = 0;
    virtual bool IsPromotionAdReady() = 0;
    virtual void ShowPromotionAd(int width, int height, float scaleX, float scaleY, float angle) = 0;
    virtual void HidePromotionAd() = 0;
    virtual void SetGdprConsent(bool consent) = 0;
    // Takes a plain pointer without ownership; unsubscribe before the listener is destroyed.
    virtual void Subscribe(AdSdkListener* listener) = 0;
    virtual void Unsubscribe(AdSdkListener* listener) = 0;
    // Main thread, once a frame: delivers queued events.
    virtual void Pump(float dt) = 0;
};

}  // namespace googly
