#include "game/menus/DailyRewardsManager.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/net/Http.h"
#include "engine/scene/RareServices.h"
#include "game/menus/TimeReply.h"

namespace googly {

DailyRewardsManager* DailyRewardsManager::sharedInstance = nullptr;

void DailyRewardsManager::Awake() {
    if (!KeepForRun(sharedInstance)) return;
    // The address is a setting of the build; a scene may still pin its own.
    if (_url.empty()) _url = settings().Get("time.url");
}

void DailyRewardsManager::Start() { getTime(); }

Routine DailyRewardsManager::getTime(std::shared_ptr<bool> gotTime) {
    if (gotTime) *gotTime = false;
    auto request = HttpOf(*this).Get(_url);
    co_await request;
    // A failed or unreadable reply changes nothing; whoever asked learns that
    // this fetch gave no time.
    if (request->error) {
        log().Debug("time service: " + request->errorText);
        co_return;
    }
    std::optional<TimeReply> reply = ParseTimeReply(request->body);
    if (!reply) {
        log().Debug("time service: unreadable reply");
        co_return;
    }
    _timeData = request->body;
    _currentDate = reply->date;
    _currentTime = reply->time;
    hasTime_ = true;
    if (gotTime) *gotTime = true;
}

int DailyRewardsManager::getCurrentDateNow() const { return DateNumber(_currentDate).value_or(0); }

std::optional<Moment> DailyRewardsManager::currentMoment() const {
    const std::optional<int> date = DateNumber(_currentDate);
    const std::optional<int> time = TimeSpanSeconds(_currentTime);
    if (!date || !time) return std::nullopt;
    return Moment{*date, *time};
}

void DailyRewardsManager::describe(ScriptClass<DailyRewardsManager>& c) { c.field("_url", &DailyRewardsManager::_url); }

GOOGLY_REGISTER_SCRIPT(DailyRewardsManager);

}  // namespace googly
