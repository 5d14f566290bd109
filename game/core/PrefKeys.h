#pragma once
#include "engine/store/PreferenceStore.h"

// Every key of the saved state, in one place. Defaults differ between readers
// on purpose (see each reader), so they live with the reads, not here.
namespace googly::prefs {

inline constexpr const char* kLevelAt = "levelAt";                // unlock mark: level n won -> >= n + 2
inline constexpr const char* kLevelPlaying = "LevelPlaying";      // build index entered last
inline constexpr const char* kSolKeyNo = "SolKeyNo";              // solution keys owned
inline constexpr const char* kTimePlayer = "timePlayer";          // Next/Restart presses since last interstitial
inline constexpr const char* kIsMusic = "isMusic";                // 1 = music on
inline constexpr const char* kIsSound = "isSound";                // 1 = sound effects on
inline constexpr const char* kGetRewardNo = "GetRewardNo";        // daily reward day 0..6
inline constexpr const char* kTimer = "_timer";                   // "", "Standby" or time of last claim
inline constexpr const char* kDate = "_date";                     // date number of last claim
inline constexpr const char* kReducedMotion = kReducedMotionKey;  // 1 less motion, 0 full; none: as the system asks

inline constexpr int kDefaultSolKeys = 3;

}  // namespace googly::prefs
