#include "engine/store/PreferenceStore.h"

namespace googly {

int MemoryStore::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<int>(it->second)) return fallback;
    return std::get<int>(it->second);
}

void MemoryStore::SetInt(const std::string& key, int value) {
    values_[key] = value;
    ++writes_;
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
