#pragma once
#include <algorithm>
#include <climits>

#include "engine/store/PreferenceStore.h"
#include "game/core/PrefKeys.h"

// The solution-key balance, the same for the toolbar, the menu and the daily
// reward: it never drops below 0 (a damaged store reads as no keys, and the
// repaired value is written with the next change) and never wraps past the top.
namespace googly::keys {

inline int Clamped(long long balance) { return static_cast<int>(std::clamp<long long>(balance, 0, INT_MAX)); }

inline int Load(const PreferenceStore& store) {
    return Clamped(store.GetInt(prefs::kSolKeyNo, prefs::kDefaultSolKeys));
}

// A payment (positive) or a spend (negative), made on the stored balance (so
// one made before the saved state could be read lands on it); the new balance.
inline int Change(PreferenceStore& store, int amount) {
    return store.AddInt(prefs::kSolKeyNo, amount, prefs::kDefaultSolKeys, 0);
}

}  // namespace googly::keys
