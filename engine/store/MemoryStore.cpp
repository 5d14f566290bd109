#include <charconv>

#include "engine/store/PreferenceStore.h"

namespace googly {

bool ReadAsInt(const PreferenceStore::Value& v, int& out) {
    if (const int* i = std::get_if<int>(&v)) {
        out = *i;
        return true;
    }
    const std::string& s = std::get<std::string>(v);
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end && !s.empty();
}

std::string StoreNotice(StoreHealth health) {
    switch (health) {
        case StoreHealth::Ok: return "";
        case StoreHealth::Busy: return "Save file busy: progress kept, saving again soon";
        case StoreHealth::Full: return "Disk full: progress is not being saved";
        case StoreHealth::ReadOnly: return "Save folder read-only: progress is not being saved";
        case StoreHealth::Unavailable: return "Progress cannot be saved (see the log)";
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
    int stored;
    if (it != values_.end() && ReadAsInt(it->second, stored) && stored >= value) return;
    SetInt(key, value);
}

std::string MemoryStore::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return fallback;
    return std::get<std::string>(it->second);
}

void MemoryStore::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
    ++writes_;
}

}  // namespace googly
