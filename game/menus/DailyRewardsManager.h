#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/ScriptRegistry.h"
#include "game/menus/TimeReply.h"

namespace googly {

// Fetches the date and time of day from the web time service and holds the
// last good reply. One per run, kept alive across scenes.
class DailyRewardsManager : public Script {
public:
    static DailyRewardsManager* sharedInstance;

    std::string _url;
    std::string _timeData;
    std::string _currentTime;
    std::string _currentDate;
    // What the daily reward has made of this clock in this run, kept here
    // because the clock outlives the menu that asks it: the latest reply it
    // acted on, and a moment one reply has already put in the future.
    std::optional<Moment> actedOn;
    std::optional<Moment> doubted;

    void Awake() override;
    void Start() override;

    // `gotTime`, when given, tells the caller whether this very fetch gave a good reply.
    Routine getTime(std::shared_ptr<bool> gotTime = nullptr);
    int getCurrentDateNow() const;
    std::string getCurrentTimeNow() const { return _currentTime; }
    // The last good reply as a point on the clock; none before one arrives.
    std::optional<Moment> currentMoment() const;
    // Whether a good reply has been seen at all this run.
    bool hasTime() const { return hasTime_; }

    static void describe(ScriptClass<DailyRewardsManager>& c);

private:
    bool hasTime_ = false;
};

}  // namespace googly
