/*
 * Runs the main menu's buttons and keeps three things in step for each switch: the saved value,
 * the live audio and the icon that shows it is off. Start reads the store and finds the audio and
 * ad services; after that the button handlers make the changes, and Update watches the ad flags on
 * every frame. A video's key is paid by a handshake: HintRewardAd notes the request, the ad
 * service raises a flag, and Update pays once both are up. Panels slide by a flag on their
 * animator, with a matching bool here to remember which way.
 */
#include "game/menus/MainMenu.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/net/Http.h"
#include "engine/net/WebAddress.h"
#include "engine/scene/RareServices.h"
#include "engine/store/PreferenceStore.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundManager.h"
#include "game/core/KeyBalance.h"
#include "game/core/MenuScene.h"
#include "game/core/PrefKeys.h"
#include "game/services/Adtimming.h"

namespace googly {

namespace {

// Raised by AnswerFailedVideo and lowered by CloseNoAds, so both must use the same animator flag.
const char* kNoAdsFlag = "isOpen";

// With no SoundManager in the scene nothing is muted, but the caller still saves the choice and
// turns its icon.
void SetSoundMute(const Script& caller, bool mute) {
    SoundManager* s = caller.FindFirst<SoundManager>();
    if (!s) return;
    // Every sound of the table: the switch is for all of them.
    for (const Sound& sound : s->sounds) {
        if (mute) s->Mute(sound.name);
        else s->UnMute(sound.name);
    }
}

}  // namespace

// The log names the setting and leaves out the rejected value.
void OpenLink(const Script& caller, const std::string& settingKey) {
    const std::string url = caller.settings().Get(settingKey);
    // Only web pages: a setting must never make the browser open a file or a program.
    if (!IsPlainWebAddress(url)) {
        caller.log().Error("not opening '" + settingKey + "': not an http or https address");
        return;
    }
    WebOf(caller).OpenUrl(url);
}

void MainMenu::Start() {
    audioManager = FindFirst<AudioManager>();
    isMusicOn = store().GetInt(prefs::kIsMusic, 1) != 0;
    ShowImage(musicOff, !isMusicOn);
    // The sound service applies the switch itself; the menu only shows it.
    isSoundOn = store().GetInt(prefs::kIsSound, 1) != 0;
    ShowImage(soundOff, !isSoundOn);
    ShowImage(motionOff, engine().reducedMotion());
    solNo = keys::Load(store());
    ShowBalance();
    isDailyReward = false;
    adtimming = FindFirst<Adtimming>();
}

void MainMenu::Update() {
    // Redrawn each frame because solNo is also written from outside: the daily reward puts its new
    // balance straight into it.
    ShowBalance();
    // Both flags are needed, so a video shown without a press here pays nothing. Both are lowered
    // after the payment, or the next frame would add another key.
    if (adtimming && adtimming->inGameUIAdsShown && isRewardButtonClicked) {
        solNo = keys::Change(store(), 1);
        ShowBalance();
        adtimming->inGameUIAdsShown = false;
        isRewardButtonClicked = false;
    }
    AnswerFailedVideo();
}

// A failure that nobody asked for here is cleared without opening the panel.
void MainMenu::AnswerFailedVideo() {
    if (!adtimming || !adtimming->isRewardedAdFailed) return;
    // Said here, at once: left raised, it would surface in the next level, which never asked.
    if (isRewardButtonClicked && noAdsToShow) noAdsToShow->SetBool(kNoAdsFlag, true);
    adtimming->isRewardedAdFailed = false;
}

void MainMenu::CloseNoAds() {
    PlaySound(*this, "Buttons");
    if (noAdsToShow) noAdsToShow->SetBool(kNoAdsFlag, false);
}

void MainMenu::ShowBalance() {
    if (solHintText) solHintText->text = std::to_string(solNo);
}

void MainMenu::ShowImage(SceneObject* o, bool shown) {
    if (!o) return;
    if (auto* img = o->Get<Image>()) img->shown = shown;
}

// `out` is the caller's own flag and flips even when the panel is null. Each panel has its own, so
// opening one leaves the others as they are.
void MainMenu::Toggle(Animator* panel, bool& out) {
    if (out) {
        if (panel) panel->SetBool("isSlide", false);
        out = false;
    } else {
        if (panel) panel->SetBool("isSlide", true);
        out = true;
    }
}

void MainMenu::Play() {
    PlaySound(*this, "Buttons");
    int level = store().GetInt(prefs::kLevelPlaying, 1);
    // A stored index that is no level (a damaged store) would leave Play dead: start at level 1.
    const int menu = engine().BuildIndexOf(kMenuScene);
    // The menu's build index is the upper bound: if it were 41, a stored 40 would load and a
    // stored 41 would become 1. When the index is 0 or negative, only the lower bound is checked.
    if (level < 1 || (menu > 0 && level >= menu)) level = 1;
    LoadScene(level);
}

void MainMenu::DailyReward() {
    PlaySound(*this, "Buttons");
    Toggle(dailyReward, isDailyReward);
}

void MainMenu::Settings() {
    PlaySound(*this, "Buttons");
    Toggle(settings, isSettings);
}

void MainMenu::Level() {
    PlaySound(*this, "Buttons");
    Toggle(levels, isLevel);
}

void MainMenu::HintRewardAd() {
    isRewardButtonClicked = true;
    // The last video's later events leave the shared flag up; they must not pay for this one.
    if (adtimming) adtimming->inGameUIAdsShown = false;
    // Comes after the flag is cleared; the other way round, a flag raised during this call would
    // be wiped and the key lost.
    if (adtimming) adtimming->ShowRewardedVideo();
    PlaySound(*this, "Buttons");
}

void MainMenu::MusicOnOff() {
    // Without an audio manager the switch still saves and shows the choice; only the live mute is
    // skipped.
    AudioSource* music = audioManager ? audioManager->musicSource : nullptr;
    if (isMusicOn) {
        store().SetInt(prefs::kIsMusic, 0);
        if (music) music->mute = true;
        ShowImage(musicOff, true);
        isMusicOn = false;
    } else {
        store().SetInt(prefs::kIsMusic, 1);
        if (music) music->mute = false;
        ShowImage(musicOff, false);
        isMusicOn = true;
    }
    PlaySound(*this, "Buttons");
}

void MainMenu::SoundOnOff() {
    if (isSoundOn) {
        store().SetInt(prefs::kIsSound, 0);
        SetSoundMute(*this, true);
        ShowImage(soundOff, true);
        isSoundOn = false;
    } else {
        store().SetInt(prefs::kIsSound, 1);
        SetSoundMute(*this, false);
        ShowImage(soundOff, false);
        isSoundOn = true;
    }
    // After the change: switching off is silent, switching on clicks.
    PlaySound(*this, "Buttons");
}

// The player's choice, once made, holds over what the system asks.
void MainMenu::MotionOnOff() {
    // Inverts what is in effect now, not what is stored. If the system asks for less motion and
    // nothing is saved, the first press stores 0, full motion.
    const bool reduce = !engine().reducedMotion();
    store().SetInt(prefs::kReducedMotion, reduce ? 1 : 0);
    ShowImage(motionOff, reduce);
    PlaySound(*this, "Buttons");
}

void MainMenu::MusicBy() {
    PlaySound(*this, "Buttons");
    OpenLink(*this, "links.music_credit");
}

void MainMenu::GameBy() {
    PlaySound(*this, "Buttons");
    OpenLink(*this, "links.channel");
}

void MainMenu::Privacy() {
    PlaySound(*this, "Buttons");
    OpenLink(*this, "links.privacy_policy");
}

void MainMenu::RateUs() { OpenLink(*this, "links.store_page"); }

// The audio manager and ad service are left out because Start looks them up.
void MainMenu::describe(ScriptClass<MainMenu>& c) {
    c.field("dailyReward", &MainMenu::dailyReward)
        .field("settings", &MainMenu::settings)
        .field("levels", &MainMenu::levels)
        .field("solHintText", &MainMenu::solHintText)
        .field("musicOff", &MainMenu::musicOff)
        .field("soundOff", &MainMenu::soundOff)
        .field("motionOff", &MainMenu::motionOff)
        .field("noAdsToShow", &MainMenu::noAdsToShow)
        .handler("Play", &MainMenu::Play)
        .handler("DailyReward", &MainMenu::DailyReward)
        .handler("Settings", &MainMenu::Settings)
        .handler("Level", &MainMenu::Level)
        .handler("HintRewardAd", &MainMenu::HintRewardAd)
        .handler("MusicOnOff", &MainMenu::MusicOnOff)
        .handler("SoundOnOff", &MainMenu::SoundOnOff)
        .handler("MotionOnOff", &MainMenu::MotionOnOff)
        .handler("MusicBy", &MainMenu::MusicBy)
        .handler("GameBy", &MainMenu::GameBy)
        .handler("Privacy", &MainMenu::Privacy)
        .handler("RateUs", &MainMenu::RateUs)
        .handler("CloseNoAds", &MainMenu::CloseNoAds);
}

GOOGLY_REGISTER_SCRIPT(MainMenu);

}  // namespace googly
