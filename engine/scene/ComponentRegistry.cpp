/*
 * Turns a component's JSON into a live component and keeps the table of component kinds that
 * drives this. ComponentRegistry collects kinds as they register and describes them when Kinds is
 * first asked for the list. ComponentInfo::Read then adds the component and runs the kind's
 * readers, most of which end in a SceneValue specialisation. A fault at any depth goes through
 * ComponentScene::Fail, which throws, so code after a failed check never runs.
 */
#include "engine/scene/ComponentRegistry.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/scene/ScriptRegistry.h"

namespace googly {

namespace {

// An object whose every key is `known`; otherwise fails naming the first other one.
template <class Known>
void CheckKeys(const Json& v, Known known, ComponentScene& s, const std::string& path) {
    if (!v.is_object()) s.Fail(path, "expected an object");
    for (auto it = v.begin(); it != v.end(); ++it)
        if (!known(it.key())) s.Fail(path, "unknown key '" + it.key() + "'");
}

std::string Index(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

}  // namespace

// Puts the component's own path in front of the relative one: "audio" and "[1].volume" give
// "audio[1].volume".
void ComponentScene::Fail(const std::string& path, const std::string& what) const {
    throw SceneError(file_, JoinPath(path_, path), what);
}

std::string JoinPath(const std::string& path, const std::string& key) {
    if (path.empty()) return key;
    if (key.empty()) return path;
    return key[0] == '[' ? path + key : path + "." + key;
}

void OnlyKeys(const Json& v, std::initializer_list<std::string_view> keys, ComponentScene& s, const std::string& path) {
    CheckKeys(
        v, [&](const std::string& k) { return std::find(keys.begin(), keys.end(), k) != keys.end(); }, s, path);
}

bool SceneValue<bool>::Read(const Json& v, ComponentScene& s, const std::string& path) {
    if (!v.is_boolean()) s.Fail(path, "expected true or false");
    return v.get<bool>();
}

std::string SceneValue<std::string>::Read(const Json& v, ComponentScene& s, const std::string& path) {
    if (!v.is_string()) s.Fail(path, "expected a string");
    return v.get<std::string>();
}

float SceneValue<float>::Read(const Json& v, ComponentScene& s, const std::string& path) {
    if (!v.is_number()) s.Fail(path, "expected a number");
    const double d = v.get<double>();
    // The range is checked while the value is still a double: 1e39 is finite there but beyond
    // FLT_MAX, and converting it to float would be undefined.
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) s.Fail(path, "the number " + v.dump() + " is too large");
    return static_cast<float>(d);
}

Vec2 SceneValue<Vec2>::Read(const Json& v, ComponentScene& s, const std::string& path) {
    if (v.is_number()) {
        const float both = SceneValue<float>::Read(v, s, path);
        return {both, both};
    }
    if (!v.is_array() || v.size() != 2) s.Fail(path, "expected [x, y]");
    // Braces evaluate left to right, so a fault in x is reported before one in y.
    return {SceneValue<float>::Read(v[0], s, Index(path, 0)), SceneValue<float>::Read(v[1], s, Index(path, 1))};
}

Color SceneValue<Color>::Read(const Json& v, ComponentScene& s, const std::string& path) {
    if (v.is_array()) {
        if (v.size() != 3 && v.size() != 4) s.Fail(path, "a colour is [r, g, b] or [r, g, b, a] in 0..1");
        auto part = [&](size_t i) { return SceneValue<float>::Read(v[i], s, Index(path, i)); };
        return {part(0), part(1), part(2), v.size() == 4 ? part(3) : 1.0f};
    }
    const std::string text = SceneValue<std::string>::Read(v, s, path);
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9))
        s.Fail(path, "a colour is \"#RRGGBB\" or \"#RRGGBBAA\"");
    // Reads two digits starting at i: in "#FF8000", hex(3) reads "80" and gives 128 / 255, about
    // 0.5. A pair like "GG" makes stoi throw, while "1G" stops after one digit and is caught by
    // `used`.
    auto hex = [&](size_t i) {
        try {
            size_t used = 0;
            const int n = std::stoi(text.substr(i, 2), &used, 16);
            if (used != 2) s.Fail(path, "bad hex digits in colour '" + text + "'");
            return n / 255.0f;
        } catch (const std::invalid_argument&) {
            s.Fail(path, "bad hex digits in colour '" + text + "'");
        }
    };
    return {hex(1), hex(3), hex(5), text.size() == 9 ? hex(7) : 1.0f};
}

void ComponentInfo::Read(SceneObject& o, const Json& v, ComponentScene& s) const {
    // An empty list adds no component, and a kind with `many` still accepts a single value without
    // the brackets.
    if (many && v.is_array()) {
        for (size_t i = 0; i < v.size(); ++i) ReadOne(o, v[i], s, Index("", i));
    } else {
        ReadOne(o, v, s, "");
    }
}

// The order matters: defaults go in first so that the fields can override them, and finish runs
// last, on settled values. An accepted shorthand skips the key check, the fields and their
// `absent` steps, but not finish.
void ComponentInfo::ReadOne(SceneObject& o, const Json& v, ComponentScene& s, const std::string& path) const {
    Component& c = add(o);
    if (defaults) defaults(c);
    if (!shorthand || !shorthand(c, v)) {
        CheckKeys(
            v,
            [&](const std::string& k) {
                // Keys left for the wiring step are accepted here but not read.
                return std::any_of(fields.begin(), fields.end(), [&](const Field& f) { return f.name == k; }) ||
                       std::find(later.begin(), later.end(), k) != later.end();
            },
            s, path);
        // Follows the order of registration, not that of the JSON, so a field's setter can rely on
        // those registered before it.
        for (const Field& f : fields) {
            if (v.contains(f.name)) f.read(c, v[f.name], s, JoinPath(path, f.name));
            else if (f.absent) f.absent(c);
        }
    }
    if (finish) finish(c, s, path);
}

ComponentRegistry& ComponentRegistry::Instance() {
    // Built on first use, so registrations made during static initialisation work whichever source
    // file is initialised first.
    static ComponentRegistry registry;
    return registry;
}

ComponentInfo& ComponentRegistry::Add(const std::string& key) {
    ComponentInfo& info = kinds_[key];
    info.key = key;
    // Emptying the list makes the next Kinds call rebuild it. References to earlier entries stay
    // valid, since a std::map does not move its elements.
    order_.clear();
    return info;
}

const std::vector<const ComponentInfo*>& ComponentRegistry::Kinds() {
    if (order_.size() == kinds_.size()) return order_;
    order_.clear();
    for (auto& [key, info] : kinds_) {
        // The describer is cleared before it runs, so a rebuild after a later Add does not append
        // the same fields twice.
        if (auto describe = std::exchange(info.describe, nullptr)) describe(info);
        order_.push_back(&info);
    }
    // Stable, so key order survives within both groups: with a, b and c where only c is `first`,
    // the result is c, a, b.
    std::stable_partition(order_.begin(), order_.end(), [](const ComponentInfo* k) { return k->first; });
    return order_;
}

}  // namespace googly
