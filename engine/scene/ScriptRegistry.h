#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/scene/Script.h"

namespace googly {

// A fault in scene data: which file, where in it, and what is wrong.
class SceneError : public std::runtime_error {
public:
    SceneError(const std::string& file, const std::string& path, const std::string& what)
        : std::runtime_error(file + ": " + (path.empty() ? "" : path + ": ") + what) {}
};

// What a field setter may ask of the scene being loaded.
class RefResolver {
public:
    virtual ~RefResolver() = default;
    // The object a reference names; throws SceneError naming `path` if there is none.
    virtual SceneObject* Object(const Json& ref, const std::string& path) = 0;
    [[noreturn]] virtual void Fail(const std::string& path, const std::string& what) = 0;
};

template <class F, class Enable = void>
struct FieldCodec;

#define GOOGLY_PLAIN_CODEC(TYPE, CHECK, NAME)                                           \
    template <>                                                                         \
    struct FieldCodec<TYPE> {                                                           \
        static void Set(TYPE& f, const Json& v, RefResolver& r, const std::string& p) { \
            if (!(CHECK)) r.Fail(p, "expected " NAME);                                  \
            f = v.get<TYPE>();                                                          \
        }                                                                               \
    };
GOOGLY_PLAIN_CODEC(int, v.is_number_integer(), "an integer")
GOOGLY_PLAIN_CODEC(float, v.is_number(), "a number")
GOOGLY_PLAIN_CODEC(bool, v.is_boolean(), "true or false")
GOOGLY_PLAIN_CODEC(std::string, v.is_string(), "a string")
#undef GOOGLY_PLAIN_CODEC

template <>
struct FieldCodec<Vec2> {
    static void Set(Vec2& f, const Json& v, RefResolver& r, const std::string& p) {
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) r.Fail(p, "expected [x, y]");
        f = {v[0].get<float>(), v[1].get<float>()};
    }
};

template <>
struct FieldCodec<SceneObject*> {
    static void Set(SceneObject*& f, const Json& v, RefResolver& r, const std::string& p) {
        f = v.is_null() ? nullptr : r.Object(v, p);
    }
};

template <>
struct FieldCodec<Transform*> {
    static void Set(Transform*& f, const Json& v, RefResolver& r, const std::string& p) {
        f = v.is_null() ? nullptr : &r.Object(v, p)->transform;
    }
};

// A component of the named object: "Count" for a label field finds the Count object's label.
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void Set(T*& f, const Json& v, RefResolver& r, const std::string& p) {
        if (v.is_null()) {
            f = nullptr;
            return;
        }
        SceneObject* o = r.Object(v, p);
        f = o->Get<T>();
        if (!f) r.Fail(p, "object '" + o->name + "' has no component of the kind this field needs");
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Set(std::vector<T>& f, const Json& v, RefResolver& r, const std::string& p) {
        if (!v.is_array()) r.Fail(p, "expected an array");
        f.clear();
        f.resize(v.size());
        for (size_t i = 0; i < v.size(); ++i) FieldCodec<T>::Set(f[i], v[i], r, p + "[" + std::to_string(i) + "]");
    }
};

// std::vector<bool> hands out proxies, not bool&, so the general list codec cannot fill it.
template <>
struct FieldCodec<std::vector<bool>> {
    static void Set(std::vector<bool>& f, const Json& v, RefResolver& r, const std::string& p) {
        if (!v.is_array()) r.Fail(p, "expected an array");
        f.assign(v.size(), false);
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_boolean()) r.Fail(p + "[" + std::to_string(i) + "]", "expected true or false");
            f[i] = v[i].get<bool>();
        }
    }
};

struct HandlerInfo {
    enum class Arg { None, Int, String };
    Arg arg = Arg::None;
    std::function<void(Script&, const Json&)> call;
};

struct ScriptInfo {
    std::string name;
    std::function<std::unique_ptr<Script>()> make;
    std::map<std::string, std::function<void(Script&, const Json&, RefResolver&, const std::string&)>> fields;
    std::map<std::string, HandlerInfo> handlers;
    // Fills fields and handlers; run on the class's first lookup, so a start
    // pays only for the classes its scene uses.
    std::function<void(ScriptInfo&)> describe;
};

// Class name -> factory, fields and handlers, so scene files can attach scripts by name.
class ScriptRegistry {
public:
    static ScriptRegistry& Instance();
    ScriptInfo& Add(const std::string& name);
    const ScriptInfo* Find(const std::string& name) const;
    std::unique_ptr<Script> Make(const ScriptInfo& info) const;
    std::vector<std::string> Names() const;

private:
    mutable std::map<std::string, ScriptInfo> classes_;  // described lazily
};

template <class T>
class ScriptClass {
public:
    explicit ScriptClass(ScriptInfo& info) : info_(info) {}

    // B: a field may live in a base class; clang deduces F only from the class that declares it.
    template <class F, class B>
    ScriptClass& field(const std::string& name, F B::*member) {
        static_assert(std::is_base_of_v<B, T>, "a field of another class");
        info_.fields[name] = [member](Script& s, const Json& v, RefResolver& r, const std::string& p) {
            FieldCodec<F>::Set(static_cast<T&>(s).*member, v, r, p);
        };
        return *this;
    }
    ScriptClass& handler(const std::string& name, void (T::*fn)()) {
        info_.handlers[name] = {HandlerInfo::Arg::None, [fn](Script& s, const Json&) { (static_cast<T&>(s).*fn)(); }};
        return *this;
    }
    ScriptClass& handler(const std::string& name, void (T::*fn)(int)) {
        info_.handlers[name] = {HandlerInfo::Arg::Int,
                                [fn](Script& s, const Json& a) { (static_cast<T&>(s).*fn)(a.get<int>()); }};
        return *this;
    }
    ScriptClass& handler(const std::string& name, void (T::*fn)(const std::string&)) {
        info_.handlers[name] = {HandlerInfo::Arg::String,
                                [fn](Script& s, const Json& a) { (static_cast<T&>(s).*fn)(a.get<std::string>()); }};
        return *this;
    }
    // Coroutine handlers (a routine bound to a button) discard the handle.
    ScriptClass& handler(const std::string& name, Routine (T::*fn)()) {
        info_.handlers[name] = {HandlerInfo::Arg::None, [fn](Script& s, const Json&) { (static_cast<T&>(s).*fn)(); }};
        return *this;
    }

private:
    ScriptInfo& info_;
};

template <class T>
bool RegisterScript(const std::string& name) {
    ScriptInfo& info = ScriptRegistry::Instance().Add(name);
    info.make = [] { return std::make_unique<T>(); };
    info.describe = [](ScriptInfo& i) {
        ScriptClass<T> c(i);
        T::describe(c);
    };
    return true;
}

// A variant: a registered class under another name, with some of its fields
// fixed. A scene names the variant and sets only the fields left open; one
// that sets a fixed field is told the variant has no such field. The preset
// holds plain values, read by the class's own field setters when a script is
// made, so a level that differs from another only by its answer or its rules
// is a line in a table, not a class.
bool RegisterVariant(const std::string& name, const std::string& base, Json preset);

// Registers a script class under its own name; place once in the class's .cpp file.
#define GOOGLY_REGISTER_SCRIPT(CLASS) \
    [[maybe_unused]] static const bool kRegistered_##CLASS = ::googly::RegisterScript<CLASS>(#CLASS)

}  // namespace googly
