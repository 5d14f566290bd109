#pragma once
#include "engine/anim/Animator.h"
#include "engine/scene/ScriptRegistry.h"
#include "engine/ui/Ui.h"

namespace googly {

class Adtimming;
class AudioManager;

// The main menu: Play, the three sliding panels, the music, sound and motion
// switches, the key balance with its video button, and the web links.
class MainMenu : public Script {
public:
    Animator* dailyReward = nullptr;
    bool isDailyReward = false;
    Animator* settings = nullptr;
    bool isSettings = false;
    Animator* levels = nullptr;
    bool isLevel = false;
    int solNo = 0;
    TextLabel* solHintText = nullptr;
    Adtimming* adtimming = nullptr;
    SceneObject* musicOff = nullptr;
    bool isMusicOn = true;
    AudioManager* audioManager = nullptr;
    SceneObject* soundOff = nullptr;
    bool isSoundOn = true;
    // Shown while the interface's motion is reduced (the player's choice, or the system's).
    SceneObject* motionOff = nullptr;
    bool isRewardButtonClicked = false;
    // Opened by the flag "isOpen" when a video asked for here cannot show.
    Animator* noAdsToShow = nullptr;

    void Start() override;
    void Update() override;

    void Play();
    void DailyReward();
    void Settings();
    void Level();
    void HintRewardAd();
    void MusicOnOff();
    void SoundOnOff();
    void MotionOnOff();
    void MusicBy();
    void GameBy();
    void Privacy();
    void RateUs();
    void CloseNoAds();

    static void describe(ScriptClass<MainMenu>& c);

private:
    void Toggle(Animator* panel, bool& out);
    void ShowImage(SceneObject* o, bool shown);
    void ShowBalance();
    void AnswerFailedVideo();
};

// Opens a web page named by a setting, if it is a plain web address.
void OpenLink(const Script& caller, const std::string& settingKey);

}  // namespace googly
