/*
 * Holds the callbacks from Init until Pump reports completion, and appends one JSON line per
 * activation when a log file is set.
 */
#include <chrono>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/sdk/AnalyticsSdk.h"

namespace googly {

void LocalAnalyticsSdk::Init(std::function<void()> initDone, std::function<void(bool)> onHide) {
    ++initCalls;
    initDone_ = std::move(initDone);
    onHide_ = std::move(onHide);
    initPending_ = true;
}

void LocalAnalyticsSdk::ActivateApp() {
    ++activations;
    if (logFile_.empty()) return;
    std::ofstream out(logFile_, std::ios::app);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
                  .count();
    out << "{\"event\":\"activate_app\",\"time_ms\":" << ms << "}\n";
    out.flush();
    if (!out) GlobalLog().Error(logFile_ + ": cannot append the activation");
}

void LocalAnalyticsSdk::Pump() {
    if (!initPending_) return;
    // Cleared first, so one Init gets one completion however often Pump runs.
    initPending_ = false;
    initialized_ = !initFails_;
    if (initDone_) initDone_();
}

void LocalAnalyticsSdk::CoverGame(bool covered) {
    // The flag is inverted: covering the game passes false, uncovering it passes true.
    if (onHide_) onHide_(!covered);
}

}  // namespace googly
