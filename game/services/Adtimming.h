#pragma once
#include <string>

#include "engine/scene/ScriptRegistry.h"
#include "engine/sdk/AdSdk.h"

namespace googly {

// The ad service: one per run, kept alive across scenes. Screens poll its two
// flags; they never talk to the SDK.
class Adtimming : public Script, public AdSdkListener {
public:
    std::string appKey;
    std::string appKeyIos;
    std::string appKeyAndroid;
    std::string bannerPlacementId;
    std::string bannerPidIos;
    std::string bannerPidAndroid;
    bool inGameUIAdsShown = false;
    bool isRewardedAdFailed = false;

    ~Adtimming() override;
    void Awake() override;
    void Start() override;

    void ShowInterstitialAd();
    void ShowRewardedVideo();
    void ShowCrossPromotion();
    void HideCrossPromotion();
    void setGdprTrue();
    void setGdprFalse();
    // Status hook: the lines are for a debugging build to show; we keep the last.
    void UpdateInfo(const std::string& msg) { lastStatus_ = msg; }
    const std::string& lastStatus() const { return lastStatus_; }

    void OnInitSuccess() override;
    void RewardedVideoAdShowedEvent(const std::string&) override { inGameUIAdsShown = true; }
    void RewardedVideoAdShowFailedEvent(const std::string&) override { isRewardedAdFailed = true; }
    void RewardedVideoAdEndedEvent(const std::string&) override { inGameUIAdsShown = true; }
    void RewardedVideoAdRewardedEvent(const std::string&) override { inGameUIAdsShown = true; }
    void RewardedVideoAdClosedEvent(const std::string&) override { inGameUIAdsShown = true; }
    void InterstitialAdAvailabilityChangedEvent(bool ready) override;
    void InterstitialAdShowedEvent(const std::string& scene) override;
    void InterstitialAdShowFailedEvent(const std::string& error) override;
    void InterstitialAdClickedEvent(const std::string& scene) override;
    void InterstitialAdClosedEvent(const std::string& scene) override;
    void PromotionAdAvailabilityChangedEvent(bool ready) override;
    void PromotionAdClickedEvent(const std::string& scene) override;
    void PromotionAdShowedEvent(const std::string& scene) override;
    void PromotionAdShowFailedEvent(const std::string& error) override;
    void PromotionAdHiddenEvent(const std::string& scene) override;
    void BannerLoadSuccessEvent() override;

    static void describe(ScriptClass<Adtimming>& c);

private:
    bool subscribed_ = false;
    std::string lastStatus_;
};

// Marks the ad service's object; the tag "AdManager" is what the duplicate check counts.
class AdManager : public Script {
public:
    static void describe(ScriptClass<AdManager>&) {}
};

}  // namespace googly
