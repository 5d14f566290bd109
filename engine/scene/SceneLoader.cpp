#include "engine/scene/SceneLoader.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Ui.h"

namespace googly {

namespace {

// Keys the merge step adds so that errors can name the file an object came from.
const char* kFileKey = "@file";
const char* kPathKey = "@path";

const std::set<std::string> kObjectKeys = {"name",     "tag",      "active", "children", "rect",   "scale",
                                           "rotation", "z",        "image",  "text",     "button", "canvasGroup",
                                           "canvas",   "collider", "body",   "animator", "audio",  "line",
                                           "mask",     "scripts",  "layout", kFileKey,   kPathKey};
const std::set<std::string> kSceneKeys = {"include", "slot", "question", "solution", "objects",
                                          "solve",   "fail", "title",    "notes",    "solveByTouch"};

struct Where {
    std::string file, path;
};

Where WhereOf(const Json& def, const std::string& sub) {
    Where w{def.value(kFileKey, std::string("?")), def.value(kPathKey, std::string(""))};
    if (!sub.empty()) w.path += "." + sub;
    return w;
}

[[noreturn]] void Fail(const Where& w, const std::string& what) { throw SceneError(w.file, w.path, what); }

void Require(bool ok, const Where& w, const std::string& what) {
    if (!ok) Fail(w, what);
}

// Only numbers a float holds: 1e308 would turn into infinity, which the physics cannot take.
float Number(const Json& v, const Where& w) {
    Require(v.is_number(), w, "expected a number");
    const double d = v.get<double>();
    Require(std::isfinite(d) && std::fabs(d) <= FLT_MAX, w, "the number " + v.dump() + " is too large");
    return static_cast<float>(d);
}

Vec2 Pair(const Json& v, const Where& w) {
    if (v.is_number()) return {Number(v, w), Number(v, w)};
    Require(v.is_array() && v.size() == 2, w, "expected [x, y]");
    return {Number(v[0], {w.file, w.path + "[0]"}), Number(v[1], {w.file, w.path + "[1]"})};
}

// One number of a list: its index goes into the path.
float NumberAt(const Json& list, size_t i, const Where& w) {
    return Number(list[i], {w.file, w.path + "[" + std::to_string(i) + "]"});
}

bool Bool(const Json& v, const Where& w) {
    Require(v.is_boolean(), w, "expected true or false");
    return v.get<bool>();
}

std::string String(const Json& v, const Where& w) {
    Require(v.is_string(), w, "expected a string");
    return v.get<std::string>();
}

Color ParseColor(const Json& v, const Where& w) {
    if (v.is_array()) {
        Require(v.size() == 3 || v.size() == 4, w, "a colour is [r, g, b] or [r, g, b, a] in 0..1");
        return {NumberAt(v, 0, w), NumberAt(v, 1, w), NumberAt(v, 2, w), v.size() == 4 ? NumberAt(v, 3, w) : 1.0f};
    }
    std::string s = String(v, w);
    Require(!s.empty() && s[0] == '#' && (s.size() == 7 || s.size() == 9), w,
            "a colour is \"#RRGGBB\" or \"#RRGGBBAA\"");
    auto hex = [&](size_t i) {
        try {
            size_t used = 0;
            int n = std::stoi(s.substr(i, 2), &used, 16);
            if (used != 2) Fail(w, "bad hex digits in colour '" + s + "'");
            return n / 255.0f;
        } catch (const std::invalid_argument&) {
            Fail(w, "bad hex digits in colour '" + s + "'");
        }
    };
    return {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
}

// Checks that an object-like JSON holds only known keys.
void OnlyKeys(const Json& v, const std::set<std::string>& keys, const Where& w) {
    Require(v.is_object(), w, "expected an object");
    for (auto it = v.begin(); it != v.end(); ++it)
        if (!keys.count(it.key())) Fail(w, "unknown key '" + it.key() + "'");
}

AnimPose ParsePose(const Json& v, const Where& w) {
    // "events" name handlers, so they are bound once every object exists (Wire).
    OnlyKeys(v, {"pos", "scale", "alpha", "rotation", "sprite", "active", "spin", "events"}, w);
    AnimPose p;
    if (v.contains("pos")) p.pos = Pair(v["pos"], {w.file, w.path + ".pos"});
    if (v.contains("scale")) p.scale = Pair(v["scale"], {w.file, w.path + ".scale"});
    if (v.contains("alpha")) p.alpha = Number(v["alpha"], {w.file, w.path + ".alpha"});
    if (v.contains("rotation")) p.rotation = Number(v["rotation"], {w.file, w.path + ".rotation"});
    if (v.contains("sprite")) p.sprite = String(v["sprite"], {w.file, w.path + ".sprite"});
    if (v.contains("active")) p.active = Bool(v["active"], {w.file, w.path + ".active"});
    if (v.contains("spin")) p.spin = Number(v["spin"], {w.file, w.path + ".spin"});
    return p;
}

// Far above the largest scene (the main menu, about 230 objects with its frame):
// building half a million took the best part of a minute.
constexpr size_t kMaxSceneObjects = 10000;

// Annotates every object of a tree with the file and JSON path it comes from,
// counting them against the scene's limit as it goes.
void Annotate(Json& objects, const std::string& file, const std::string& path, size_t& count) {
    if (!objects.is_array()) throw SceneError(file, path, "expected an array of objects");
    for (size_t i = 0; i < objects.size(); ++i) {
        Json& o = objects[i];
        std::string p = path + "[" + std::to_string(i) + "]";
        if (++count > kMaxSceneObjects)
            throw SceneError(file, p, "a scene holds at most " + std::to_string(kMaxSceneObjects) + " objects");
        if (!o.is_object()) throw SceneError(file, p, "expected an object");
        o[kFileKey] = file;
        o[kPathKey] = p;
        if (o.contains("children")) Annotate(o["children"], file, p + ".children", count);
    }
}

Json* FindByName(Json& objects, const std::string& name) {
    for (Json& o : objects) {
        if (o.contains("name") && o["name"] == name) return &o;
        if (o.contains("children"))
            if (Json* hit = FindByName(o["children"], name)) return hit;
    }
    return nullptr;
}

// Replaces "${key}" strings with the scene's own top-level texts (the question, the solution).
void Substitute(Json& node, const Json& scene, const std::string& file) {
    if (node.is_string()) {
        const std::string& s = node.get_ref<const std::string&>();
        if (s.size() > 3 && s.rfind("${", 0) == 0 && s.back() == '}') {
            std::string key = s.substr(2, s.size() - 3);
            if (!scene.contains(key) || !scene[key].is_string())
                throw SceneError(file, key, "the frame shows the scene's '" + key + "' text, but the scene has none");
            node = scene[key];
        }
    } else if (node.is_array() || node.is_object()) {
        for (auto& child : node) Substitute(child, scene, file);
    }
}

}  // namespace

struct SceneLoader::Pending {
    struct Item {
        SceneObject* object;
        const Json* def;
    };
    std::vector<Item> items;
    std::map<std::string, std::vector<SceneObject*>> names;
    // A clone resolves names inside itself before the scene's.
    const std::map<std::string, std::vector<SceneObject*>>* fallback = nullptr;
};

namespace {

class Resolver : public RefResolver {
public:
    Resolver(const std::map<std::string, std::vector<SceneObject*>>& names,
             const std::map<std::string, std::vector<SceneObject*>>* fallback, const Where& where)
        : names_(names), fallback_(fallback), where_(where) {}

    SceneObject* Object(const Json& ref, const std::string& path) override {
        if (!ref.is_string()) Fail(path, "expected the name of an object");
        std::string name = ref.get<std::string>();
        // "Parent/Child" picks one of several objects of the same name.
        std::string leaf = name.substr(name.rfind('/') == std::string::npos ? 0 : name.rfind('/') + 1);
        for (auto* table : {&names_, fallback_}) {
            if (!table) continue;
            auto it = table->find(leaf);
            if (it == table->end()) continue;
            std::vector<SceneObject*> hits;
            for (SceneObject* o : it->second)
                if (leaf == name || (o->Path().size() >= name.size() &&
                                     o->Path().compare(o->Path().size() - name.size(), name.size(), name) == 0))
                    hits.push_back(o);
            if (hits.size() == 1) return hits[0];
            if (hits.size() > 1)
                Fail(path, "'" + name + "' names " + std::to_string(hits.size()) + " objects; write Parent/" + leaf +
                               " to pick one");
        }
        Fail(path, "no object named '" + name + "' in this scene");
    }
    [[noreturn]] void Fail(const std::string& path, const std::string& what) override {
        throw SceneError(where_.file, where_.path + (path.empty() ? "" : "." + path), what);
    }

private:
    const std::map<std::string, std::vector<SceneObject*>>& names_;
    const std::map<std::string, std::vector<SceneObject*>>* fallback_;
    Where where_;
};

// A scene binding "Object.Handler" (a button's press, an animation's event):
// the first script on that object with the handler, called with `arg`.
std::function<void()> Bind(const std::string& binding, const Json& arg, Resolver& r, const Where& w) {
    auto dot = binding.rfind('.');
    Require(dot != std::string::npos && dot > 0, w, "a binding is \"Object.Handler\"");
    std::string target = binding.substr(0, dot), handler = binding.substr(dot + 1);
    SceneObject* t = r.Object(Json(target), "");
    Script* found = nullptr;
    const HandlerInfo* h = nullptr;
    for (Script* s : t->GetAll<Script>()) {
        const ScriptInfo& info = *ScriptRegistry::Instance().Find(s->className());
        auto it = info.handlers.find(handler);
        if (it != info.handlers.end()) {
            found = s;
            h = &it->second;
            break;
        }
    }
    if (!found) Fail(w, "no script on '" + target + "' has a handler '" + handler + "'");
    if (h->arg == HandlerInfo::Arg::Int) Require(arg.is_number_integer(), w, handler + " needs an integer \"arg\"");
    if (h->arg == HandlerInfo::Arg::String) Require(arg.is_string(), w, handler + " needs a string \"arg\"");
    if (h->arg == HandlerInfo::Arg::None) Require(arg.is_null(), w, handler + " takes no \"arg\"");
    auto call = h->call;
    return [found, call, arg] { call(*found, arg); };
}

}  // namespace

SceneLoader::SceneLoader(ObjectFactory& factory, std::string assetsDir)
    : factory_(factory),
      assetsDir_(std::move(assetsDir)),
      assetsRealDir_(std::filesystem::weakly_canonical(assetsDir_).string()) {}

std::string SceneLoader::ScenePath(const std::string& file) const {
    if (!file.empty() && file[0] == '/') return file;
    return assetsDir_ + "/scenes/" + file;
}

Json SceneLoader::ReadFile(const std::string& file) const {
    const std::string path = ScenePath(file);
    try {
        // A file named from the scenes folder must really lie in the assets
        // folder: a link to a device or to a file elsewhere is not followed.
        if (path != file) {
            std::error_code ec;
            const std::filesystem::path real = std::filesystem::canonical(path, ec);
            if (ec) throw JsonFileError(path, "cannot be read");
            const std::filesystem::path inside = real.lexically_relative(assetsRealDir_);
            if (inside.empty() || *inside.begin() == "..")
                throw JsonFileError(path, "leads to " + real.string() +
                                              ", outside the assets folder; only the game's own files are read");
        }
        return ReadJsonFile(path);
    } catch (const JsonFileError& e) {
        throw SceneError(e.file, "", e.problem);
    }
}

std::vector<SceneEntry> SceneLoader::ReadSceneList() const { return ReadSceneNames("scenes"); }

std::vector<SceneEntry> SceneLoader::ReadUnlistedScenes() const { return ReadSceneNames("unlisted"); }

std::vector<SceneEntry> SceneLoader::ReadSceneNames(const std::string& key) const {
    const std::string file = "scenes.json";
    Json list = ReadFile(file);
    std::string path = ScenePath(file);
    if (!list.is_object() || !list.contains("scenes") || !list["scenes"].is_array())
        throw SceneError(path, "", "expected {\"scenes\": [ ... ]}");
    for (auto k = list.begin(); k != list.end(); ++k)
        if (k.key() != "scenes" && k.key() != "unlisted") throw SceneError(path, "", "unknown key '" + k.key() + "'");
    std::set<std::string> seen;
    std::vector<SceneEntry> out;
    for (const char* part : {"scenes", "unlisted"}) {
        const Json names = list.value(part, Json::array());
        if (!names.is_array()) throw SceneError(path, part, "expected an array of scene names");
        for (size_t i = 0; i < names.size(); ++i) {
            const Json& e = names[i];
            std::string where = std::string(part) + "[" + std::to_string(i) + "]";
            if (!e.is_string()) throw SceneError(path, where, "expected a scene name");
            const std::string name = e.get<std::string>();
            if (name.empty()) throw SceneError(path, where, "a scene name is not empty");
            if (!seen.insert(name).second) throw SceneError(path, where, "scene '" + name + "' is listed twice");
            if (part == key) out.push_back({name, name + ".json"});
        }
    }
    if (key == "scenes" && out.empty()) throw SceneError(path, "scenes", "the scene list is empty");
    return out;
}

const Json& SceneLoader::SceneJson(const std::string& file) {
    auto it = cache_.find(file);
    if (it != cache_.end()) return it->second;
    std::string path = ScenePath(file);
    Json scene = ReadFile(file);
    if (!scene.is_object()) throw SceneError(path, "", "a scene file is a JSON object");
    for (auto k = scene.begin(); k != scene.end(); ++k)
        if (!kSceneKeys.count(k.key())) throw SceneError(path, "", "unknown key '" + k.key() + "'");
    // Parts are moved, not copied, from here on: copying a scene's tree costs as much as reading it.
    Json objects = scene.contains("objects") ? std::move(scene["objects"]) : Json::array();
    size_t count = 0;
    Annotate(objects, path, "objects", count);
    Json merged;
    if (scene.contains("include")) {
        if (!scene["include"].is_string()) throw SceneError(path, "include", "expected a file name");
        std::string inc = scene["include"].get<std::string>();
        // Frames come from the game's own scene folder, nowhere else.
        const std::filesystem::path incRel = std::filesystem::path(inc).lexically_normal();
        if (inc.empty() || incRel.is_absolute() || *incRel.begin() == "..")
            throw SceneError(path, "include", "'" + inc + "' is not a file of the scenes folder");
        Json frame = ReadFile(inc);
        std::string incPath = ScenePath(inc);
        if (!frame.is_object() || !frame.contains("objects"))
            throw SceneError(incPath, "", "an included frame has \"objects\"");
        Json frameObjects = std::move(frame["objects"]);
        Annotate(frameObjects, incPath, "objects", count);
        const std::string slot = String(frame.value("slot", Json("")), {incPath, "slot"});
        Json* target = slot.empty() ? nullptr : FindByName(frameObjects, slot);
        if (!slot.empty() && !target) throw SceneError(incPath, "slot", "no object named '" + slot + "'");
        if (target) {
            for (auto& o : objects) {
                // An object marked "override" names a frame object and replaces
                // those of its keys it gives, such as where the question band sits.
                if (o.contains("override")) {
                    Require(o["override"] == true, WhereOf(o, "override"), "expected true");
                    Json* mine = FindByName(frameObjects, o.value("name", ""));
                    if (!mine)
                        Fail(WhereOf(o, "override"), "the frame has no object named '" + o.value("name", "") + "'");
                    for (auto it = o.begin(); it != o.end(); ++it)
                        if (it.key() != "override" && it.key() != "name" && it.key() != kFileKey &&
                            it.key() != kPathKey)
                            (*mine)[it.key()] = it.value();
                    continue;
                }
                // An object may name the frame object it lives in, such as a word
                // of the question band; the rest go into the slot.
                Json* home = target;
                if (o.contains("into")) {
                    Require(o["into"].is_string(), WhereOf(o, "into"), "expected the name of a frame object");
                    const std::string into = String(o["into"], WhereOf(o, "into"));
                    home = FindByName(frameObjects, into);
                    if (!home) Fail(WhereOf(o, "into"), "the frame has no object named '" + into + "'");
                    o.erase("into");
                }
                Json& children = (*home)["children"];
                if (children.is_null()) children = Json::array();
                children.push_back(std::move(o));
            }
        } else {
            for (auto& o : objects) frameObjects.push_back(std::move(o));
        }
        Substitute(frameObjects, scene, path);
        merged = std::move(scene);
        merged["objects"] = std::move(frameObjects);
    } else {
        merged = std::move(scene);
        merged["objects"] = std::move(objects);
    }
    return cache_[file] = std::move(merged);
}

std::vector<std::string> SceneLoader::InputWords(const std::string& file, const std::string& key) {
    const Json& scene = SceneJson(file);
    std::vector<std::string> out;
    if (!scene.contains(key)) return out;
    const Json& words = scene[key];
    if (!words.is_array()) throw SceneError(ScenePath(file), key, "expected an array of input words");
    for (size_t i = 0; i < words.size(); ++i) {
        if (!words[i].is_string())
            throw SceneError(ScenePath(file), key + "[" + std::to_string(i) + "]", "expected an input word");
        out.push_back(words[i].get<std::string>());
    }
    return out;
}

std::string MotionWord(const std::string& words) {
    std::stringstream all(words);
    for (std::string word; std::getline(all, word, ';');) {
        std::string verb;
        std::stringstream(word) >> verb;
        if (verb == "shake" || verb == "tilt") return verb;
    }
    return "";
}

std::vector<std::string> SceneLoader::TouchWords(const std::string& file) {
    const char* key = "solveByTouch";
    std::vector<std::string> out = InputWords(file, key);
    for (size_t i = 0; i < out.size(); ++i)
        if (const std::string verb = MotionWord(out[i]); !verb.empty())
            throw SceneError(ScenePath(file), std::string(key) + "[" + std::to_string(i) + "]",
                             "the touch way cannot use '" + verb + "'");
    return out;
}

bool SceneLoader::SpriteExists(const std::string& sprite) const {
    auto it = spriteCache_.find(sprite);
    if (it != spriteCache_.end()) return it->second;
    bool ok = sprite.find('/') == std::string::npos && sprite.find("..") == std::string::npos &&
              std::filesystem::exists(assetsDir_ + "/art/" + sprite + ".svg");
    return spriteCache_[sprite] = ok;
}

SceneObject& SceneLoader::Build(const Json& def, SceneObject* parent, Pending& pending) {
    Where w = WhereOf(def, "");
    OnlyKeys(def, kObjectKeys, w);
    Require(def.contains("name") && def["name"].is_string() && !def["name"].get<std::string>().empty(), w,
            "every object needs a \"name\"");
    SceneObject& o = factory_.CreateObject(def["name"].get<std::string>(), parent);
    sources_[&o] = &def;
    pending.items.push_back({&o, &def});
    pending.names[o.name].push_back(&o);
    if (def.contains("tag")) o.tag = String(def["tag"], WhereOf(def, "tag"));

    if (def.contains("rect")) {
        const Json& r = def["rect"];
        Where rw = WhereOf(def, "rect");
        OnlyKeys(r, {"pos", "size", "anchor", "hit"}, rw);
        auto& rect = o.Add<RectTransform>();
        if (r.contains("size")) rect.size = Pair(r["size"], WhereOf(def, "rect.size"));
        if (r.contains("hit")) rect.hitSize = Pair(r["hit"], WhereOf(def, "rect.hit"));
        if (r.contains("anchor")) rect.anchor = Pair(r["anchor"], WhereOf(def, "rect.anchor"));
        if (r.contains("pos")) rect.SetAnchoredPosition(Pair(r["pos"], WhereOf(def, "rect.pos")));
        else rect.SetAnchoredPosition({0, 0});
    }
    if (def.contains("layout")) {
        const Where lw = WhereOf(def, "layout");
        auto* rect = o.Get<RectTransform>();
        Require(rect != nullptr, lw, "a layout mark needs a \"rect\" to apply to");
        const std::string mark = String(def["layout"], lw);
        if (mark == "backdrop") rect->layout = LayoutMark::Backdrop;
        else if (mark == "overlap") rect->layout = LayoutMark::Overlap;
        else Fail(lw, "layout is \"backdrop\" (scenery under the band and tabs) or \"overlap\" (meant to cover them)");
    }
    if (def.contains("z")) {
        const Vec3 at = o.transform.localPosition();
        o.transform.SetLocalPosition({at.x, at.y, Number(def["z"], WhereOf(def, "z"))});
    }
    if (def.contains("scale")) {
        Vec2 s = Pair(def["scale"], WhereOf(def, "scale"));
        o.transform.SetLocalScale({s.x, s.y, 1});
    }
    if (def.contains("rotation")) {
        const Json& r = def["rotation"];
        if (r.is_array()) {
            Require(r.size() == 3, WhereOf(def, "rotation"), "expected z or [x, y, z] degrees");
            const Where rw = WhereOf(def, "rotation");
            o.transform.SetLocalEuler({NumberAt(r, 0, rw), NumberAt(r, 1, rw), NumberAt(r, 2, rw)});
        } else {
            o.transform.SetLocalRotationZ(Number(r, WhereOf(def, "rotation")));
        }
    }
    if (def.contains("image")) {
        const Json& v = def["image"];
        Where iw = WhereOf(def, "image");
        auto& img = o.Add<Image>();
        if (v.is_string()) {
            img.sprite = v.get<std::string>();
        } else {
            OnlyKeys(v,
                     {"sprite", "color", "shown", "raycast", "fill", "fillMethod", "preserveAspect", "masked", "tile"},
                     iw);
            if (v.contains("sprite")) img.sprite = String(v["sprite"], WhereOf(def, "image.sprite"));
            if (v.contains("color")) img.color = ParseColor(v["color"], WhereOf(def, "image.color"));
            if (v.contains("shown")) img.shown = Bool(v["shown"], WhereOf(def, "image.shown"));
            if (v.contains("raycast")) img.raycastTarget = Bool(v["raycast"], WhereOf(def, "image.raycast"));
            if (v.contains("fill")) img.fillAmount = Number(v["fill"], WhereOf(def, "image.fill"));
            if (v.contains("masked")) img.masked = Bool(v["masked"], WhereOf(def, "image.masked"));
            if (v.contains("tile")) img.tiled = Bool(v["tile"], WhereOf(def, "image.tile"));
            if (v.contains("preserveAspect"))
                img.preserveAspect = Bool(v["preserveAspect"], WhereOf(def, "image.preserveAspect"));
            if (v.contains("fillMethod")) {
                std::string m = String(v["fillMethod"], WhereOf(def, "image.fillMethod"));
                if (m == "horizontal") img.fillMethod = FillMethod::Horizontal;
                else if (m == "vertical") img.fillMethod = FillMethod::Vertical;
                else if (m == "radial") img.fillMethod = FillMethod::Radial;
                else Fail(WhereOf(def, "image.fillMethod"), "fillMethod is horizontal, vertical or radial");
            }
        }
        if (!img.sprite.empty() && !SpriteExists(img.sprite))
            Fail(WhereOf(def, "image"), "no sprite '" + img.sprite + "' (assets/art/" + img.sprite + ".svg)");
    }
    if (def.contains("text")) {
        const Json& v = def["text"];
        auto& t = o.Add<TextLabel>();
        if (v.is_string()) {
            t.text = v.get<std::string>();
        } else {
            OnlyKeys(v, {"value", "size", "color", "align", "shown", "bold", "raycast"}, WhereOf(def, "text"));
            if (v.contains("value")) t.text = String(v["value"], WhereOf(def, "text.value"));
            if (v.contains("size")) t.fontSize = Number(v["size"], WhereOf(def, "text.size"));
            if (v.contains("color")) t.color = ParseColor(v["color"], WhereOf(def, "text.color"));
            if (v.contains("shown")) t.shown = Bool(v["shown"], WhereOf(def, "text.shown"));
            if (v.contains("bold")) t.bold = Bool(v["bold"], WhereOf(def, "text.bold"));
            if (v.contains("raycast")) t.raycastTarget = Bool(v["raycast"], WhereOf(def, "text.raycast"));
            if (v.contains("align")) {
                std::string a = String(v["align"], WhereOf(def, "text.align"));
                if (a == "left") t.align = TextAlign::Left;
                else if (a == "right") t.align = TextAlign::Right;
                else if (a == "center") t.align = TextAlign::Center;
                else Fail(WhereOf(def, "text.align"), "align is left, center or right");
            }
        }
    }
    if (def.contains("button")) {
        const Json& v = def["button"];
        OnlyKeys(v, {"onClick", "arg", "interactable"}, WhereOf(def, "button"));
        auto& b = o.Add<Button>();
        if (v.contains("interactable")) b.interactable = Bool(v["interactable"], WhereOf(def, "button.interactable"));
    }
    if (def.contains("canvasGroup")) {
        const Json& v = def["canvasGroup"];
        auto& g = o.Add<CanvasGroup>();
        if (!v.is_boolean()) {
            OnlyKeys(v, {"blocksRaycasts", "alpha"}, WhereOf(def, "canvasGroup"));
            if (v.contains("blocksRaycasts"))
                g.blocksRaycasts = Bool(v["blocksRaycasts"], WhereOf(def, "canvasGroup.blocksRaycasts"));
            if (v.contains("alpha")) g.alpha = Number(v["alpha"], WhereOf(def, "canvasGroup.alpha"));
        }
    }
    if (def.contains("canvas")) {
        const Json& v = def["canvas"];
        auto& c = o.Add<Canvas>();
        if (v.is_object()) {
            OnlyKeys(v, {"referenceResolution"}, WhereOf(def, "canvas"));
            if (v.contains("referenceResolution"))
                c.referenceResolution = Pair(v["referenceResolution"], WhereOf(def, "canvas.referenceResolution"));
        }
        c.UpdateScale(factory_.screenSize());
    }
    if (def.contains("collider")) {
        const Json& v = def["collider"];
        OnlyKeys(v, {"shape", "size", "offset", "trigger", "enabled"}, WhereOf(def, "collider"));
        auto& c = o.Add<Collider2D>();
        c.order = o.creationOrder;
        if (auto* rect = o.Get<RectTransform>()) c.size = rect->size / kCanvasUnitsPerWorldUnit;
        if (v.contains("shape")) {
            std::string s = String(v["shape"], WhereOf(def, "collider.shape"));
            if (s == "circle") c.shape = Collider2D::Shape::Circle;
            else if (s != "box") Fail(WhereOf(def, "collider.shape"), "shape is box or circle");
        }
        // Sizes and offsets in a scene file are canvas units, like the rectangles.
        if (v.contains("size")) c.size = Pair(v["size"], WhereOf(def, "collider.size")) / kCanvasUnitsPerWorldUnit;
        if (v.contains("offset"))
            c.offset = Pair(v["offset"], WhereOf(def, "collider.offset")) / kCanvasUnitsPerWorldUnit;
        if (v.contains("trigger")) c.isTrigger = Bool(v["trigger"], WhereOf(def, "collider.trigger"));
        if (v.contains("enabled")) c.SetEnabled(Bool(v["enabled"], WhereOf(def, "collider.enabled")));
    }
    if (def.contains("body")) {
        const Json& v = def["body"];
        OnlyKeys(v, {"type", "gravity", "mass", "constraints"}, WhereOf(def, "body"));
        auto& b = o.Add<Rigidbody2D>();
        std::string type = v.value("type", "dynamic");
        if (type == "kinematic") b.bodyType = BodyType::Kinematic;
        else if (type == "static") b.bodyType = BodyType::Static;
        else if (type != "dynamic") Fail(WhereOf(def, "body.type"), "type is dynamic, kinematic or static");
        if (v.contains("gravity")) b.gravityScale = Number(v["gravity"], WhereOf(def, "body.gravity"));
        if (v.contains("mass")) b.mass = Number(v["mass"], WhereOf(def, "body.mass"));
        if (v.contains("constraints")) {
            std::string c = String(v["constraints"], WhereOf(def, "body.constraints"));
            if (c == "freezeY") b.constraints = Constraints::FreezePositionY;
            else if (c == "freezePosition") b.constraints = Constraints::FreezePosition;
            else if (c == "freezeAll") b.constraints = Constraints::FreezeAll;
            else if (c != "none")
                Fail(WhereOf(def, "body.constraints"), "constraints are none, freezeY, freezePosition or freezeAll");
        }
    }
    if (def.contains("animator")) {
        const Json& v = def["animator"];
        OnlyKeys(v, {"flags", "enabled", "reducible"}, WhereOf(def, "animator"));
        auto& a = o.Add<Animator>();
        if (v.contains("enabled")) a.enabled = Bool(v["enabled"], WhereOf(def, "animator.enabled"));
        if (v.contains("reducible")) a.reducible = Bool(v["reducible"], WhereOf(def, "animator.reducible"));
        if (v.contains("flags")) {
            const Json& flags = v["flags"];
            Require(flags.is_object(), WhereOf(def, "animator.flags"), "expected an object of flags");
            for (auto it = flags.begin(); it != flags.end(); ++it) {
                Where fw = WhereOf(def, "animator.flags." + it.key());
                OnlyKeys(it.value(), {"duration", "on", "off"}, fw);
                AnimClip clip;
                if (it.value().contains("duration")) clip.duration = Number(it.value()["duration"], fw);
                if (it.value().contains("on")) clip.on = ParsePose(it.value()["on"], {fw.file, fw.path + ".on"});
                if (it.value().contains("off")) clip.off = ParsePose(it.value()["off"], {fw.file, fw.path + ".off"});
                if (clip.on.sprite && !SpriteExists(*clip.on.sprite)) Fail(fw, "no sprite '" + *clip.on.sprite + "'");
                a.clips[it.key()] = clip;
            }
        }
    }
    if (def.contains("audio")) {
        const Json& list = def["audio"].is_array() ? def["audio"] : Json::array({def["audio"]});
        for (size_t i = 0; i < list.size(); ++i) {
            const Json& v = list[i];
            Where aw = WhereOf(def, "audio");
            OnlyKeys(v, {"clip", "volume", "pitch", "loop", "mute", "playOnAwake"}, aw);
            auto& s = o.Add<AudioSource>();
            if (v.contains("clip")) s.clip = String(v["clip"], aw);
            if (v.contains("volume")) s.volume = Number(v["volume"], aw);
            if (v.contains("pitch")) s.pitch = Number(v["pitch"], aw);
            if (v.contains("loop")) s.loop = Bool(v["loop"], aw);
            if (v.contains("mute")) s.mute = Bool(v["mute"], aw);
            if (v.contains("playOnAwake")) s.playOnAwake = Bool(v["playOnAwake"], aw);
        }
    }
    if (def.contains("line")) {
        const Json& v = def["line"];
        OnlyKeys(v, {"points", "width", "color"}, WhereOf(def, "line"));
        auto& l = o.Add<LineRenderer>();
        if (v.contains("points")) {
            Require(v["points"].is_array(), WhereOf(def, "line.points"), "expected [[x, y], ...]");
            for (auto& p : v["points"]) {
                Vec2 q = Pair(p, WhereOf(def, "line.points"));
                l.points.push_back({q.x, q.y, 0});
            }
        }
        if (v.contains("width")) l.width = Number(v["width"], WhereOf(def, "line.width"));
        if (v.contains("color")) l.color = ParseColor(v["color"], WhereOf(def, "line.color"));
    }
    if (def.contains("mask")) {
        const Json& v = def["mask"];
        auto& m = o.Add<SpriteMask>();
        m.sprite =
            v.is_string() ? v.get<std::string>() : String(v.value("sprite", Json("")), WhereOf(def, "mask.sprite"));
        if (!SpriteExists(m.sprite)) Fail(WhereOf(def, "mask"), "no sprite '" + m.sprite + "'");
    }
    if (def.contains("scripts")) {
        const Json& list = def["scripts"];
        Require(list.is_array(), WhereOf(def, "scripts"), "expected an array of scripts");
        for (size_t i = 0; i < list.size(); ++i) {
            Where sw = WhereOf(def, "scripts[" + std::to_string(i) + "]");
            Require(list[i].is_object() && list[i].contains("class") && list[i]["class"].is_string(), sw,
                    "a script needs a \"class\"");
            std::string cls = list[i]["class"].get<std::string>();
            const ScriptInfo* info = ScriptRegistry::Instance().Find(cls);
            if (!info) Fail(sw, "unknown script class '" + cls + "'");
            factory_.AddScript(o, ScriptRegistry::Instance().Make(*info));
        }
    }
    if (def.contains("active")) o.SetActive(Bool(def["active"], WhereOf(def, "active")));
    if (def.contains("children")) {
        Require(def["children"].is_array(), WhereOf(def, "children"), "expected an array of objects");
        for (const Json& child : def["children"]) Build(child, &o, pending);
    }
    return o;
}

// Second pass, once every object exists: script fields and button bindings.
void SceneLoader::Wire(Pending& pending) {
    for (auto& [o, def] : pending.items) {
        if (def->contains("scripts")) {
            const Json& list = (*def)["scripts"];
            auto scripts = o->GetAll<Script>();
            for (size_t i = 0; i < list.size(); ++i) {
                Where sw = WhereOf(*def, "scripts[" + std::to_string(i) + "]");
                Script& s = *scripts[i];
                const ScriptInfo& info = *ScriptRegistry::Instance().Find(s.className());
                Resolver r(pending.names, pending.fallback, sw);
                for (auto it = list[i].begin(); it != list[i].end(); ++it) {
                    if (it.key() == "class") continue;
                    if (it.key() == "enabled") {
                        s.enabled = Bool(it.value(), {sw.file, sw.path + ".enabled"});
                        continue;
                    }
                    auto f = info.fields.find(it.key());
                    if (f == info.fields.end()) Fail(sw, s.className() + " has no field '" + it.key() + "'");
                    f->second(s, it.value(), r, it.key());
                }
            }
        }
        if (def->contains("animator") && (*def)["animator"].contains("flags")) WireAnimationEvents(*o, *def, pending);
        if (def->contains("button") && (*def)["button"].contains("onClick")) {
            const Json& v = (*def)["button"];
            Where bw = WhereOf(*def, "button.onClick");
            // One binding, or a list of them called in order (a catch that counts, then removes the ball).
            const Json& list = v["onClick"].is_array() ? v["onClick"] : Json::array({v["onClick"]});
            Require(!list.empty(), bw, "onClick lists at least one \"Object.Handler\"");
            Json arg = v.value("arg", Json());
            std::vector<std::function<void()>> calls;
            std::string names;
            Resolver r(pending.names, pending.fallback, bw);
            for (const Json& entry : list) {
                std::string binding = String(entry, bw);
                calls.push_back(Bind(binding, arg, r, bw));
                names += (names.empty() ? "" : ", ") + binding;
            }
            auto& b = *o->Get<Button>();
            b.handlerName = names;
            b.onClick = [calls] {
                for (const auto& call : calls) call();
            };
        }
    }
}

void SceneLoader::WireAnimationEvents(SceneObject& o, const Json& def, Pending& pending) {
    auto& animator = *o.Get<Animator>();
    const Json& flags = def["animator"]["flags"];
    for (auto it = flags.begin(); it != flags.end(); ++it) {
        AnimClip& clip = animator.clips[it.key()];
        for (const char* side : {"on", "off"}) {
            if (!it.value().contains(side) || !it.value()[side].contains("events")) continue;
            const Where ew = WhereOf(def, "animator.flags." + it.key() + "." + side + ".events");
            const Json& list = it.value()[side]["events"];
            Require(list.is_array(), ew, "expected [{\"time\", \"call\", \"arg\"}, ...]");
            AnimPose& pose = std::string(side) == "on" ? clip.on : clip.off;
            Resolver r(pending.names, pending.fallback, ew);
            for (size_t i = 0; i < list.size(); ++i) {
                const Where w{ew.file, ew.path + "[" + std::to_string(i) + "]"};
                OnlyKeys(list[i], {"time", "call", "arg"}, w);
                Require(list[i].contains("time") && list[i].contains("call"), w,
                        "an event has a \"time\" and a \"call\"");
                const float time = Number(list[i]["time"], {w.file, w.path + ".time"});
                // Past its animation's end an event would never be reached.
                Require(std::isfinite(time) && time >= 0 && time <= std::max(0.0f, clip.duration), w,
                        "an event's time lies within its animation (0 to " + std::to_string(clip.duration) + " s)");
                pose.events.push_back({time, Bind(String(list[i]["call"], w), list[i].value("arg", Json()), r, w)});
            }
            std::stable_sort(pose.events.begin(), pose.events.end(),
                             [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
        }
    }
}

void SceneLoader::Load(const std::string& file) {
    Pending pending;
    try {
        const Json& scene = SceneJson(file);
        for (const Json& def : scene["objects"]) Build(def, nullptr, pending);
    } catch (const Json::exception& e) {
        // A shape no check above foresaw still names its file.
        throw SceneError(ScenePath(file), "", std::string("unexpected JSON: ") + e.what());
    }
    Wire(pending);
    sceneNames_ = pending.names;
}

SceneObject* SceneLoader::Instantiate(SceneObject& templ, Vec3 worldPosition) {
    auto src = sources_.find(&templ);
    if (src == sources_.end()) {
        GlobalLog().Error("cannot copy '" + templ.name + "': it was not made from scene data");
        return nullptr;
    }
    Pending pending;
    pending.fallback = &sceneNames_;
    SceneObject& copy = Build(*src->second, templ.parent(), pending);
    Wire(pending);
    copy.SetActive(true);
    copy.transform.SetPosition(worldPosition);
    return &copy;
}

void SceneLoader::Forget(const std::vector<SceneObject*>& objects) {
    for (SceneObject* o : objects) {
        sources_.erase(o);
        auto it = sceneNames_.find(o->name);
        if (it != sceneNames_.end()) std::erase(it->second, o);
    }
}

}  // namespace googly
