#include "engine/scene/ScriptRegistry.h"

#include <utility>

namespace googly {

ScriptRegistry& ScriptRegistry::Instance() {
    static ScriptRegistry registry;
    return registry;
}

ScriptInfo& ScriptRegistry::Add(const std::string& name) {
    ScriptInfo& info = classes_[name];
    info.name = name;
    return info;
}

const ScriptInfo* ScriptRegistry::Find(const std::string& name) const {
    auto it = classes_.find(name);
    if (it == classes_.end()) return nullptr;
    if (auto describe = std::exchange(it->second.describe, nullptr)) describe(it->second);
    return &it->second;
}

std::unique_ptr<Script> ScriptRegistry::Make(const ScriptInfo& info) const {
    auto s = info.make();
    s->className_ = info.name;
    return s;
}

std::vector<std::string> ScriptRegistry::Names() const {
    std::vector<std::string> out;
    for (auto& [name, info] : classes_) out.push_back(name);
    return out;
}

}  // namespace googly
