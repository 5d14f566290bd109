#pragma once
#include <memory>
#include <string>

#include "engine/scene/ScriptRegistry.h"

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

    ~DailyRewardsManager() override;
    void Awake() override;
    void Start() override;

    // `gotTime`, when given, tells the caller whether this very fetch gave a good reply.
    Routine getTime(std::shared_ptr<bool> gotTime = nullptr);
    int getCurrentDateNow() const;
    std::string getCurrentTimeNow() const { return _currentTime; }
    // Whether a good reply has been seen at all this run.
    bool hasTime() const { return hasTime_; }

    static void describe(ScriptClass<DailyRewardsManager>& c);

private:
    bool hasTime_ = false;
};

}  // namespace googly
