#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"

namespace googly {

// What a component's reader may ask of the scene being loaded. Paths are
// relative to the place it reads, a component's key ("color", "flags.f",
// "[1].volume"); a fault throws a SceneError naming the file and the whole JSON path.
class ComponentScene {
public:
    [[noreturn]] void Fail(const std::string& path, const std::string& what) const;
    virtual bool SpriteExists(const std::string& sprite) const = 0;
    // The screen the canvases scale to.
    virtual Vec2 screenSize() const = 0;
    // "Object.Handler": the first script on that object with the handler, called
    // with `arg`. The object may come later in the file, so only a wiring step asks.
    virtual std::function<void()> Bind(const std::string& binding, const Json& arg, const std::string& path) = 0;

protected:
    // The file, and the JSON path of the component's key.
    ComponentScene(std::string file, std::string path) : file_(std::move(file)), path_(std::move(path)) {}
    ~ComponentScene() = default;

private:
    std::string file_, path_;
};

// "flags" and "f" make "flags.f"; "audio" and "[1]" make "audio[1]".
std::string JoinPath(const std::string& path, const std::string& key);

// An object holding only these keys; otherwise fails naming the first other one.
void OnlyKeys(const Json& v, std::initializer_list<std::string_view> keys, ComponentScene& s, const std::string& path);

// How a component's field reads its value. Stricter than a script field's
// codec (FieldCodec): numbers must fit a float, since the physics cannot take
// infinity, and the scene files' shorthands (one number for both axes, colour
// strings) are understood.
template <class F>
struct SceneValue;

template <>
struct SceneValue<bool> {
    static bool Read(const Json& v, ComponentScene& s, const std::string& path);
};
template <>
struct SceneValue<std::string> {
    static std::string Read(const Json& v, ComponentScene& s, const std::string& path);
};
template <>
struct SceneValue<float> {
    static float Read(const Json& v, ComponentScene& s, const std::string& path);
};
// [x, y], or one number for both.
template <>
struct SceneValue<Vec2> {
    static Vec2 Read(const Json& v, ComponentScene& s, const std::string& path);
};
// [r, g, b] or [r, g, b, a] in 0..1, "#RRGGBB" or "#RRGGBBAA".
template <>
struct SceneValue<Color> {
    static Color Read(const Json& v, ComponentScene& s, const std::string& path);
};

// The names a scene file gives the values of an enumeration, and what to say of any other name.
template <class E>
struct EnumNames {
    std::vector<std::pair<std::string, E>> names;
    std::string problem;

    E Read(const Json& v, ComponentScene& s, const std::string& path) const {
        const std::string name = SceneValue<std::string>::Read(v, s, path);
        for (const auto& [n, e] : names)
            if (n == name) return e;
        s.Fail(path, problem);
    }
};

// One kind of component as scene files give it: its key on an object, how it
// is added, and how the key's value is read and, once every object exists, wired.
struct ComponentInfo {
    using FieldReader = std::function<void(Component&, const Json&, ComponentScene&, const std::string&)>;
    struct Field {
        std::string name;
        FieldReader read;
        std::function<void(Component&)> absent;  // when the key is not given; may be empty
    };

    std::string key;
    bool first = false;  // built before the other kinds, which may take their sizes from it
    bool many = false;   // the key may list several: "audio": [{...}, {...}]
    std::function<Component&(SceneObject&)> add;
    std::function<void(Component&)> defaults;  // from the object, before the fields
    // A lone value in place of the object ("image": "ball"); false: not of the shorthand's kind.
    std::function<bool(Component&, const Json&)> shorthand;
    std::vector<Field> fields;       // read in this order
    std::vector<std::string> later;  // keys the wiring step reads
    std::function<void(Component&, ComponentScene&, const std::string&)> finish;
    std::function<void(SceneObject&, const Json&, ComponentScene&)> wire;
    // Fills the above; run on the first scene's load, like a script's description.
    void (*describe)(ComponentInfo&) = nullptr;

    // Adds the component (or, for a list, each) to `o` and reads `v` into it.
    void Read(SceneObject& o, const Json& v, ComponentScene& s) const;

private:
    void ReadOne(SceneObject& o, const Json& v, ComponentScene& s, const std::string& path) const;
};

// Scene key -> how to build that component, so the scene loader builds every kind in one loop.
class ComponentRegistry {
public:
    static ComponentRegistry& Instance();
    ComponentInfo& Add(const std::string& key);
    // Every kind, described, in the order an object's components are built:
    // the first ones, then by key.
    const std::vector<const ComponentInfo*>& Kinds();
    bool Knows(const std::string& key) const { return kinds_.count(key) != 0; }

private:
    std::map<std::string, ComponentInfo> kinds_;
    std::vector<const ComponentInfo*> order_;
};

// Describes one kind's fields, the way ScriptClass describes a script's.
template <class T>
class ComponentClass {
public:
    explicit ComponentClass(ComponentInfo& info) : info_(info) {}

    ComponentClass& first() {
        info_.first = true;
        return *this;
    }
    ComponentClass& many() {
        info_.many = true;
        return *this;
    }
    // A string alone fills this field: "image": "ball".
    ComponentClass& shorthand(std::string T::*member) {
        info_.shorthand = [member](Component& c, const Json& v) {
            if (!v.is_string()) return false;
            static_cast<T&>(c).*member = v.get<std::string>();
            return true;
        };
        return *this;
    }
    // true (or false) alone: the component with its defaults.
    ComponentClass& shorthandFlag() {
        info_.shorthand = [](Component&, const Json& v) { return v.is_boolean(); };
        return *this;
    }
    template <class F>
    ComponentClass& field(const std::string& name, F T::*member) {
        return read(name, [member](T& c, const Json& v, ComponentScene& s, const std::string& p) {
            c.*member = SceneValue<F>::Read(v, s, p);
        });
    }
    template <class E>
    ComponentClass& field(const std::string& name, E T::*member, EnumNames<E> names) {
        return read(name, [member, names](T& c, const Json& v, ComponentScene& s, const std::string& p) {
            c.*member = names.Read(v, s, p);
        });
    }
    // A value of type F handed to `apply` (a setter, a conversion); `absent`: applied when the key is not given.
    template <class F, class Fn>
    ComponentClass& field(const std::string& name, Fn apply, std::optional<F> absent = std::nullopt) {
        read(name, [apply](T& c, const Json& v, ComponentScene& s, const std::string& p) {
            std::invoke(apply, c, SceneValue<F>::Read(v, s, p));
        });
        if (absent)
            info_.fields.back().absent = [apply, a = *absent](Component& c) {
                std::invoke(apply, static_cast<T&>(c), a);
            };
        return *this;
    }
    // A key read by hand: fn(T&, value, scene, path).
    template <class Fn>
    ComponentClass& read(const std::string& name, Fn fn) {
        info_.fields.push_back({name,
                                [fn](Component& c, const Json& v, ComponentScene& s, const std::string& p) {
                                    fn(static_cast<T&>(c), v, s, p);
                                },
                                nullptr});
        return *this;
    }
    // Values taken from the object before the fields are read.
    template <class Fn>
    ComponentClass& defaults(Fn fn) {
        info_.defaults = [fn](Component& c) { fn(static_cast<T&>(c)); };
        return *this;
    }
    // Checks and settles once the fields are read: fn(T&, scene, path of the component).
    template <class Fn>
    ComponentClass& finish(Fn fn) {
        info_.finish = [fn](Component& c, ComponentScene& s, const std::string& p) { fn(static_cast<T&>(c), s, p); };
        return *this;
    }
    // Keys that name other objects or their handlers, read once every object
    // exists: fn(T&, the key's value, scene). For kinds of one to an object.
    template <class Fn>
    ComponentClass& wire(std::vector<std::string> keys, Fn fn) {
        info_.later = std::move(keys);
        info_.wire = [fn](SceneObject& o, const Json& v, ComponentScene& s) { fn(*o.Get<T>(), v, s); };
        return *this;
    }

private:
    ComponentInfo& info_;
};

template <class T, void (*Describe)(ComponentClass<T>&)>
bool RegisterComponent(const std::string& key) {
    ComponentInfo& info = ComponentRegistry::Instance().Add(key);
    info.add = [](SceneObject& o) -> Component& { return o.Add<T>(); };
    info.describe = [](ComponentInfo& i) {
        ComponentClass<T> c(i);
        Describe(c);
    };
    return true;
}

// Registers the scene key of a component kind, read as `Describe(ComponentClass<CLASS>&)`
// says. Place it in the .cpp file that defines the kind's own functions: the
// linker leaves out of the program a file of the engine's library that nothing calls.
#define GOOGLY_REGISTER_COMPONENT(CLASS, KEY) \
    [[maybe_unused]] static const bool kReads_##CLASS = ::googly::RegisterComponent<CLASS, Describe>(KEY)

}  // namespace googly
