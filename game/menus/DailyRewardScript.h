#pragma once
#include <vector>

#include "engine/scene/ScriptRegistry.h"
#include "engine/ui/Ui.h"
#include "game/menus/TimeReply.h"

namespace googly {

class DailyRewardsManager;

// The daily reward panel: a seven-day cycle of key rewards with a cooldown,
// decided on the web time service's date and time, never the device clock.
class DailyRewardScript : public Script {
public:
    TextLabel* timeLabel = nullptr;
    Image* _progress = nullptr;
    int hours = 8, minutes = 0, seconds = 0;
    bool _timerComplete = false;
    bool _timerIsReady = false;
    int _startTime = 0;  // time spans, in seconds
    int _endTime = 0;
    int _remainingTime = 0;
    float _value = 1.0f;
    int bNo = 0;
    std::vector<Button*> RewardButtons;
    SceneObject* redimage = nullptr;
    SceneObject* RewardAvail = nullptr;
    SceneObject* RewardNotAvail = nullptr;
    // Each day's amount as its button shows it; set from the settings when they name the day.
    std::vector<TextLabel*> amountLabels;

    void Start() override;
    void Update() override;
    // Back from a hidden tab: the cooldown may be over, so the time is asked again.
    void OnApplicationPause(bool paused) override;

    void rewardClicked(int RewardToEarn);
    void claimReward(int x);
    Routine CheckTime();
    void updateTime();
    void _configTimerSettings();
    void setProgressWhereWeLeftOff();
    void enableButton();
    void disableButton();
    void validateTime();

    static void describe(ScriptClass<DailyRewardScript>& c);

private:
    // The stored claim stamp on the service's clock. One that waits for its
    // check ("Standby") or cannot be read still holds its claim's date.
    struct Stamp {
        Moment at;
        bool waiting = false;
    };
    Stamp StoredStamp() const;
    int CooldownSeconds() const;
    void ShowFill();
    void ShowLabel(SceneObject* o, bool shown);
    DailyRewardsManager* Manager() const;
};

}  // namespace googly
