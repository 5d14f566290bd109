#include "engine/core/Settings.h"

#include <stdexcept>

#include "engine/core/Json.h"

namespace googly {

namespace {
void Flatten(const Json& node, const std::string& prefix, std::map<std::string, std::string>& out,
             const std::string& file) {
    for (auto it = node.begin(); it != node.end(); ++it) {
        std::string key = prefix.empty() ? it.key() : prefix + "." + it.key();
        const Json& v = it.value();
        if (v.is_object()) Flatten(v, key, out, file);
        else if (v.is_string()) out[key] = v.get<std::string>();
        else if (v.is_boolean()) out[key] = v.get<bool>() ? "true" : "false";
        else if (v.is_number_integer()) out[key] = std::to_string(v.get<long long>());
        else if (v.is_number()) out[key] = v.dump();
        else throw std::runtime_error(file + ": setting '" + key + "' must be a string, number or bool");
    }
}
}  // namespace

void Settings::LoadFile(const std::string& path) {
    const Json root = ReadJsonFile(path);
    if (!root.is_object()) throw std::runtime_error(path + ": settings must be a JSON object");
    Flatten(root, "", values_, path);
}

void Settings::SetFromAssignment(const std::string& assignment) {
    auto eq = assignment.find('=');
    if (eq == std::string::npos || eq == 0)
        throw std::invalid_argument("--set wants KEY=VALUE, got '" + assignment + "'");
    values_[assignment.substr(0, eq)] = assignment.substr(eq + 1);
}

std::string Settings::Get(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

int Settings::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    try {
        size_t used = 0;
        int v = std::stoi(it->second, &used);
        return used == it->second.size() ? v : fallback;
    } catch (...) {
        return fallback;
    }
}

float Settings::GetFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    try {
        return std::stof(it->second);
    } catch (...) {
        return fallback;
    }
}

}  // namespace googly
