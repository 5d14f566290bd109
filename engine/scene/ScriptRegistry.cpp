#include "engine/scene/ScriptRegistry.h"

#include <tuple>
#include <utility>

namespace googly {

namespace {

// A preset is plain values: one that names an object is a fault of the variant's table.
class PresetResolver : public RefResolver {
public:
    explicit PresetResolver(const std::string& variant) : variant_(variant) {}
    SceneObject* Object(const Json&, const std::string& path) override {
        throw Error(path, "a preset cannot name an object");
    }
    [[noreturn]] void Fail(const std::string& path, const std::string& what) override { throw Error(path, what); }

private:
    SceneError Error(const std::string& path, const std::string& what) const {
        return SceneError("script variant '" + variant_ + "'", path, what);
    }
    const std::string& variant_;
};

}  // namespace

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
    if (auto describe = std::exchange(it->second.describe, nullptr)) {
        // Kept when it fails: a variant whose preset does not fit its class
        // fails again at every lookup instead of handing out half a class.
        try {
            describe(it->second);
        } catch (...) {
            it->second.describe = std::move(describe);
            throw;
        }
    }
    return &it->second;
}

std::unique_ptr<Script> ScriptRegistry::Make(const ScriptInfo& info) const {
    auto s = info.make();
    s->className_ = info.name;
    return s;
}

bool RegisterVariant(const std::string& name, const std::string& base, Json preset) {
    ScriptInfo& info = ScriptRegistry::Instance().Add(name);
    info.describe = [base, preset = std::move(preset)](ScriptInfo& v) {
        const ScriptInfo* b = ScriptRegistry::Instance().Find(base);
        PresetResolver fault(v.name);
        // No make yet: the base is this variant itself, or a variant of it.
        if (!b || !b->make) fault.Fail("", "no script class '" + base + "' to build on");
        auto fields = b->fields;
        using Setter = decltype(fields)::mapped_type;
        std::vector<std::tuple<std::string, Setter, Json>> fixed;
        for (auto it = preset.begin(); it != preset.end(); ++it) {
            auto f = fields.find(it.key());
            if (f == fields.end()) fault.Fail(it.key(), base + " has no field '" + it.key() + "'");
            fixed.emplace_back(it.key(), f->second, it.value());
            fields.erase(f);
        }
        v.fields = std::move(fields);
        v.handlers = b->handlers;
        v.make = [make = b->make, fixed = std::move(fixed), name = v.name] {
            std::unique_ptr<Script> s = make();
            PresetResolver r(name);
            for (const auto& [key, set, value] : fixed) set(*s, value, r, key);
            return s;
        };
    };
    return true;
}

std::vector<std::string> ScriptRegistry::Names() const {
    std::vector<std::string> out;
    for (auto& [name, info] : classes_) out.push_back(name);
    return out;
}

}  // namespace googly
