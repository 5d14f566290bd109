#include "game/services/Adtimming.h"

#include "engine/core/Log.h"

namespace googly {

namespace {
const char* TrueFalse(bool b) { return b ? "True" : "False"; }
}  // namespace

Adtimming::~Adtimming() {
    if (subscribed_) adSdk().Unsubscribe(this);
}

void Adtimming::Awake() {
    if (FindAllWithTag("AdManager").size() > 1) {
        Destroy(object());
        return;
    }
    DontDestroyOnLoad(object());
}

void Adtimming::Start() {
    // The account's key and placement are settings of the build; a scene may still pin its own.
    appKey = appKeyAndroid.empty() ? settings().Get("ads.app_key") : appKeyAndroid;
    bannerPlacementId = bannerPidAndroid.empty() ? settings().Get("ads.banner_placement") : bannerPidAndroid;
    log().Info("start");
    adSdk().Init(appKey);
    adSdk().LoadBanner(bannerPlacementId, BannerPosition::Bottom);
    adSdk().Subscribe(this);
    subscribed_ = true;
}

void Adtimming::ShowInterstitialAd() {
    if (adSdk().IsInterstitialReady()) adSdk().ShowInterstitial();
    else UpdateInfo("Interstitial ad not ready");
}

void Adtimming::ShowRewardedVideo() {
    if (adSdk().IsRewardedVideoReady()) adSdk().ShowRewardedVideo();
    else UpdateInfo("rewardedVideo Ad not ready");
}

void Adtimming::ShowCrossPromotion() {
    if (adSdk().IsPromotionAdReady()) adSdk().ShowPromotionAd(150, 300, 0.1f, 0.2f, 20.0f);
    else UpdateInfo("CrossPromotion Ad not ready");
}

void Adtimming::HideCrossPromotion() { adSdk().HidePromotionAd(); }
void Adtimming::setGdprTrue() { adSdk().SetGdprConsent(true); }
void Adtimming::setGdprFalse() { adSdk().SetGdprConsent(false); }
void Adtimming::OnInitSuccess() { adSdk().SetDebugMode(true); }

void Adtimming::InterstitialAdAvailabilityChangedEvent(bool ready) {
    log().Debug(std::string("kestrel-script: I got InterstitialAdReadyEvent: ") + TrueFalse(ready));
}
void Adtimming::InterstitialAdShowedEvent(const std::string& scene) {
    log().Debug("kestrel-script: I got InterstitialAdOpenedEvent: " + scene);
}
void Adtimming::InterstitialAdShowFailedEvent(const std::string& error) {
    log().Debug("kestrel-script: I got InterstitialAdShowFailedEvent, code: " + error);
}
void Adtimming::InterstitialAdClickedEvent(const std::string& scene) {
    log().Debug("kestrel-script: I got InterstitialAdClickedEvent: " + scene);
}
void Adtimming::InterstitialAdClosedEvent(const std::string& scene) {
    log().Debug("kestrel-script: I got InterstitialAdClosedEvent: " + scene);
}
void Adtimming::PromotionAdAvailabilityChangedEvent(bool ready) {
    UpdateInfo(std::string("CrossPromotion ad can show : ") + TrueFalse(ready));
}
void Adtimming::PromotionAdClickedEvent(const std::string& scene) { UpdateInfo("PromotionAdClickedEvent : " + scene); }
void Adtimming::PromotionAdShowedEvent(const std::string& scene) { UpdateInfo("PromotionAdShowedEvent " + scene); }
void Adtimming::PromotionAdShowFailedEvent(const std::string& error) {
    UpdateInfo("PromotionAdShowFailedEvent code: " + error);
}
void Adtimming::PromotionAdHiddenEvent(const std::string& scene) { UpdateInfo("PromotionAdHiddenEvent: " + scene); }
void Adtimming::BannerLoadSuccessEvent() { adSdk().DisplayBanner(bannerPlacementId); }

void Adtimming::describe(ScriptClass<Adtimming>& c) {
    c.field("appKeyIos", &Adtimming::appKeyIos)
        .field("appKeyAndroid", &Adtimming::appKeyAndroid)
        .field("bannerPidIos", &Adtimming::bannerPidIos)
        .field("bannerPidAndroid", &Adtimming::bannerPidAndroid)
        .handler("ShowInterstitialAd", &Adtimming::ShowInterstitialAd)
        .handler("ShowRewardedVideo", &Adtimming::ShowRewardedVideo)
        .handler("ShowCrossPromotion", &Adtimming::ShowCrossPromotion)
        .handler("HideCrossPromotion", &Adtimming::HideCrossPromotion)
        .handler("setGdprTrue", &Adtimming::setGdprTrue)
        .handler("setGdprFalse", &Adtimming::setGdprFalse);
}

GOOGLY_REGISTER_SCRIPT(Adtimming);
GOOGLY_REGISTER_SCRIPT(AdManager);

}  // namespace googly
