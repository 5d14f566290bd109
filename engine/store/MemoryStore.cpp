/*
 * Keeps the values in a map and counts writes. Reads leave the map untouched and give the fallback
 * for a missing key. RaiseInt and AddInt look up the old value, then store through the virtual
 * SetInt, so a derived store that overrides it sees those changes too.
 */
#include "engine/store/PreferenceStore.h"

namespace googly {

std::string StoreNotice(StoreHealth health) {
    switch (health) {
        case StoreHealth::Ok: return "";
        case StoreHealth::Busy: return "Save file busy: progress kept, saving again soon";
        case StoreHealth::Full: return "Disk full: progress kept, but not saved until there is room";
        case StoreHealth::ReadOnly: return "Save folder read-only: progress kept, but not saved";
        case StoreHealth::Unavailable: return "Progress cannot be saved (see the log)";
        case StoreHealth::NotRead: return "Saved progress not read yet: nothing is saved until it is";
    }
    return "";
}

int MemoryStore::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    int v;
    return it != values_.end() && ReadAsInt(it->second, v) ? v : fallback;
}

void MemoryStore::SetInt(const std::string& key, int value) {
    values_[key] = value;
    ++writes_;
}

void MemoryStore::RaiseInt(const std::string& key, int value) {
    auto it = values_.find(key);
    // Null stands for nothing stored. When the stored value is kept, no write is counted.
    if (RaiseKeeps(it != values_.end() ? &it->second : nullptr, value)) return;
    SetInt(key, value);
}

int MemoryStore::AddInt(const std::string& key, int amount, int fallback, int lowest) {
    auto it = values_.find(key);
    const int value = AddedInt(it != values_.end() ? &it->second : nullptr, amount, fallback, lowest);
    // Stored even if the sum equals the old value, so it still counts as a write.
    SetInt(key, value);
    return value;
}

std::string MemoryStore::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    // An int is not turned into text: with 5 stored by SetInt, this returns the fallback.
    if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return fallback;
    return std::get<std::string>(it->second);
}

void MemoryStore::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
    ++writes_;
}

}  // namespace googly
