#include "game/menus/DailyRewardScript.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/store/PreferenceStore.h"
#include "engine/time/Time.h"
#include "game/audio/SoundManager.h"
#include "game/core/KeyBalance.h"
#include "game/core/PrefKeys.h"
#include "game/menus/DailyRewardsManager.h"
#include "game/menus/MainMenu.h"
#include "game/menus/TimeReply.h"

namespace googly {

namespace {
constexpr const char* kStandby = "Standby";
constexpr int kDays = 7;
constexpr int kLongestCooldown = 24 * 3600 - 1;  // written back as a time of day
}  // namespace

DailyRewardsManager* DailyRewardScript::Manager() const {
    DailyRewardsManager* m = DailyRewardsManager::sharedInstance;
    return m && &m->engine() == &engine() && !m->object()->destroyed() ? m : nullptr;
}

void DailyRewardScript::Start() {
    hours = settings().GetInt("reward.hours", hours);
    minutes = settings().GetInt("reward.minutes", minutes);
    seconds = settings().GetInt("reward.seconds", seconds);
    for (size_t i = 0; i < amountLabels.size(); ++i) {
        const std::string key = "reward.day" + std::to_string(i + 1);
        if (amountLabels[i] && settings().Has(key))
            amountLabels[i]->text = "x" + std::to_string(settings().GetInt(key, 1));
    }

    bNo = store().GetInt(prefs::kGetRewardNo, 0);
    if (bNo < 0 || bNo >= kDays) bNo = 0;  // a damaged store must not point past the week
    if (store().GetString(prefs::kTimer, "").empty()) {
        log().Debug("==> Enableing button");
        enableButton();
        return;
    }
    disableButton();
    CheckTime();
}

void DailyRewardScript::Update() {
    if (!_timerIsReady || _timerComplete || store().GetString(prefs::kTimer, "").empty()) return;
    const int cooldown = CooldownSeconds();
    _value -= cooldown > 0 ? time().deltaTime / static_cast<float>(cooldown) : _value;
    ShowFill();
    if (_value <= 0 && !_timerComplete) {
        validateTime();
        _timerComplete = true;
    }
}

void DailyRewardScript::OnApplicationPause(bool paused) {
    if (paused || store().GetString(prefs::kTimer, "").empty()) return;
    StopAllRoutines();
    CheckTime();
}

int DailyRewardScript::CooldownSeconds() const {
    return std::clamp((hours * 60 + minutes) * 60 + seconds, 0, kLongestCooldown);
}

void DailyRewardScript::ShowFill() {
    if (_progress) _progress->fillAmount = std::clamp(_value, 0.0f, 1.0f);
}

void DailyRewardScript::ShowLabel(SceneObject* o, bool shown) {
    if (!o) return;
    if (auto* t = o->Get<TextLabel>()) t->shown = shown;
}

void DailyRewardScript::enableButton() {
    for (Button* b : RewardButtons)
        if (b) b->interactable = false;
    if (bNo >= 0 && bNo < static_cast<int>(RewardButtons.size()) && RewardButtons[bNo])
        RewardButtons[bNo]->interactable = true;
    if (redimage)
        if (auto* img = redimage->Get<Image>()) img->shown = true;
    ShowLabel(RewardAvail, true);
    ShowLabel(RewardNotAvail, false);
    if (timeLabel) timeLabel->text = "CLAIM REWARD";
}

void DailyRewardScript::disableButton() {
    for (Button* b : RewardButtons)
        if (b) b->interactable = false;
    if (redimage)
        if (auto* img = redimage->Get<Image>()) img->shown = false;
    ShowLabel(RewardAvail, false);
    ShowLabel(RewardNotAvail, true);
    if (timeLabel) timeLabel->text = "NOT READY";
}

Routine DailyRewardScript::CheckTime() {
    disableButton();
    if (timeLabel) timeLabel->text = "Checking the time";
    DailyRewardsManager* m = Manager();
    if (!m) {
        log().Debug("daily reward: no time fetcher in this run");
        co_return;
    }
    auto gotTime = std::make_shared<bool>(false);
    co_await m->getTime(gotTime);
    // No reply, or one that does not read as a date and a time: stay in
    // Checking, store nothing; the next menu start asks again.
    if (!*gotTime || !Manager()) co_return;
    updateTime();
}

DailyRewardScript::Stamp DailyRewardScript::StoredStamp() const {
    const std::optional<int> time = TimeSpanSeconds(store().GetString(prefs::kTimer, ""));
    const int date = store().GetInt(prefs::kDate, 0);
    // A date no reply could give today says nothing of when the claim was made:
    // it is stamped afresh, like a damaged stamp.
    if (!WithinGamesLife(date)) return {{}, true};
    return {{date, time.value_or(0)}, !time};
}

void DailyRewardScript::updateTime() {
    DailyRewardsManager* m = Manager();
    if (!m) return;
    const std::optional<Moment> now = m->currentMoment();
    if (!now) return;
    const Stamp stamp = StoredStamp();
    // A true clock never shows a moment before one the reward has acted on.
    const Moment floor = std::max(stamp.at, m->actedOn.value_or(Moment{}));
    if (*now < floor && m->doubted != floor) {
        // This reply pays nothing and moves nothing; the panel stays checking.
        // Only a second reply that still lies before the same moment shows the
        // lie was that moment's: one bad reply can neither lock the reward nor
        // shorten its wait.
        m->doubted = floor;
        return;
    }
    m->actedOn = now;
    m->doubted.reset();
    // A claim waiting for its stamp, or a stamp still ahead of a reply that is
    // the second to say so: the cooldown runs from this reply.
    if (stamp.waiting || *now < stamp.at) {
        store().SetString(prefs::kTimer, m->getCurrentTimeNow());
        store().SetInt(prefs::kDate, now->date);
        _configTimerSettings();
    } else if (stamp.at.date < now->date) {
        enableButton();  // a new day opens the reward whatever the cooldown
    } else {
        _configTimerSettings();
    }
}

void DailyRewardScript::_configTimerSettings() {
    DailyRewardsManager* m = Manager();
    if (!m) return;
    _startTime = TimeSpanSeconds(store().GetString(prefs::kTimer, "")).value_or(0);
    _endTime = CooldownSeconds();
    const int elapsed = TimeSpanSeconds(m->getCurrentTimeNow()).value_or(0) - _startTime;
    _remainingTime = _endTime - elapsed;
    setProgressWhereWeLeftOff();
    if (elapsed >= _endTime) {
        _timerComplete = true;
        enableButton();
    } else {
        _timerComplete = false;
        disableButton();
        _timerIsReady = true;
    }
}

void DailyRewardScript::setProgressWhereWeLeftOff() {
    // Remaining over cooldown; a zero cooldown has nothing left to show.
    _value = _endTime > 0 ? static_cast<float>(_remainingTime) / static_cast<float>(_endTime) : 0.0f;
    ShowFill();
}

void DailyRewardScript::validateTime() { CheckTime(); }

void DailyRewardScript::rewardClicked(int RewardToEarn) {
    log().Debug("==> Claim Button Clicked");
    const std::string key = "reward.day" + std::to_string(bNo + 1);
    claimReward(settings().Has(key) ? settings().GetInt(key, RewardToEarn) : RewardToEarn);
    bNo = bNo > 5 ? 0 : bNo + 1;
    store().SetInt(prefs::kGetRewardNo, bNo);
    store().SetString(prefs::kTimer, kStandby);
    CheckTime();
}

void DailyRewardScript::claimReward(int x) {
    PlaySound(*this, "Buttons");
    const int balance = keys::Change(store(), x);
    if (MainMenu* menu = FindFirst<MainMenu>()) menu->solNo = balance;
}

void DailyRewardScript::describe(ScriptClass<DailyRewardScript>& c) {
    c.field("timeLabel", &DailyRewardScript::timeLabel)
        .field("_progress", &DailyRewardScript::_progress)
        .field("hours", &DailyRewardScript::hours)
        .field("minutes", &DailyRewardScript::minutes)
        .field("seconds", &DailyRewardScript::seconds)
        .field("RewardButtons", &DailyRewardScript::RewardButtons)
        .field("redimage", &DailyRewardScript::redimage)
        .field("RewardAvail", &DailyRewardScript::RewardAvail)
        .field("RewardNotAvail", &DailyRewardScript::RewardNotAvail)
        .field("amountLabels", &DailyRewardScript::amountLabels)
        .handler("rewardClicked", &DailyRewardScript::rewardClicked);
}

GOOGLY_REGISTER_SCRIPT(DailyRewardScript);

}  // namespace googly
