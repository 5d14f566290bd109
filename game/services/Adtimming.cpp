/*
 * Passes the scenes' ad requests to the SDK and receives its callbacks. Awake lets one tagged
 * object live on for the run; Start then initialises the SDK, asks for the banner and subscribes,
 * and the destructor ends the subscription. Interstitial callbacks are only logged, promotion
 * callbacks replace the last status line, and a loaded banner is displayed at once.
 */
#include "game/services/Adtimming.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/scene/RareServices.h"

namespace googly {

namespace {
const char* TrueFalse(bool b) { return b ? "True" : "False"; }
}  // namespace

// An instance that goes before its Start has nothing to unsubscribe, and the flag keeps it away
// from the SDK.
Adtimming::~Adtimming() {
    if (subscribed_) AdSdkOf(*this).Unsubscribe(this);
}

void Adtimming::Awake() {
    // The tag, not the script, tells a second ad service.
    if (FindAllWithTag("AdManager").size() > 1) {
        // The count includes this object, so one match is normal and two mean a duplicate. The
        // return keeps the duplicate from being marked to outlive its scene.
        Destroy(object());
        return;
    }
    KeepForRun();
}

void Adtimming::Start() {
    // The account's key and placement are settings of the build; a scene may still pin its own.
    appKey = appKeyAndroid.empty() ? settings().Get("ads.app_key") : appKeyAndroid;
    // Key and placement fall back separately, so a scene can pin one and leave the other to the
    // settings.
    bannerPlacementId = bannerPidAndroid.empty() ? settings().Get("ads.banner_placement") : bannerPidAndroid;
    log().Info("start");
    AdSdkOf(*this).Init(appKey);
    AdSdkOf(*this).LoadBanner(bannerPlacementId, BannerPosition::Bottom);
    AdSdkOf(*this).Subscribe(this);
    subscribed_ = true;
}

// A request made too early is dropped, not queued; the caller has to ask again.
void Adtimming::ShowInterstitialAd() {
    if (AdSdkOf(*this).IsInterstitialReady()) AdSdkOf(*this).ShowInterstitial();
    else UpdateInfo("Interstitial ad not ready");
}

// The outcome arrives later through the listener events, which set inGameUIAdsShown or
// isRewardedAdFailed. When no video is ready neither flag changes, so a screen polling them learns
// nothing from this call.
void Adtimming::ShowRewardedVideo() {
    if (AdSdkOf(*this).IsRewardedVideoReady()) AdSdkOf(*this).ShowRewardedVideo();
    else UpdateInfo("rewardedVideo Ad not ready");
}

void Adtimming::ShowCrossPromotion() {
    if (AdSdkOf(*this).IsPromotionAdReady()) AdSdkOf(*this).ShowPromotionAd(150, 300, 0.1f, 0.2f, 20.0f);
    else UpdateInfo("CrossPromotion Ad not ready");
}

void Adtimming::HideCrossPromotion() { AdSdkOf(*this).HidePromotionAd(); }
void Adtimming::setGdprTrue() { AdSdkOf(*this).SetGdprConsent(true); }
void Adtimming::setGdprFalse() { AdSdkOf(*this).SetGdprConsent(false); }
void Adtimming::OnInitSuccess() { AdSdkOf(*this).SetDebugMode(true); }

void Adtimming::InterstitialAdAvailabilityChangedEvent(bool ready) {
    log().Debug(std::string("kestrel-script: I got InterstitialAdReadyEvent: ") + TrueFalse(ready));
}
// The logged name differs from the method's, so search a log for InterstitialAdOpenedEvent.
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
// Uses the placement Start settled on, so display and load name the same banner.
void Adtimming::BannerLoadSuccessEvent() { AdSdkOf(*this).DisplayBanner(bannerPlacementId); }

// Scene data refers to these strings, so renaming one breaks the scenes that use it. appKey and
// bannerPlacementId are left out because Start works them out.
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
