/*
 * Turns scene files into live objects in two passes. SceneJson reads a file, checks its keys,
 * stamps each object with its origin and merges the included frame. Load has Build create the
 * objects depth first while collecting their names, and Wire then fills in what may refer to
 * objects built later. The definitions stay in cache_ and sources_ points into them, so
 * Instantiate can run the same two passes again for a copy. sources_ and sceneNames_ hold plain
 * pointers to objects, so Forget has to drop them before the objects go.
 */
#include "engine/scene/SceneLoader.h"

#include <filesystem>
#include <functional>
#include <sstream>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Ui.h"

namespace googly {

namespace {

// Keys the merge step adds so that errors can name the file an object came from.
const char* kFileKey = "@file";
// Both keys are also listed in kObjectKeys, or Build would refuse every stamped object as having
// an unknown key.
const char* kPathKey = "@path";

// An object's own keys; each kind of component adds its own (ComponentRegistry).
const std::set<std::string> kObjectKeys = {"name", "tag",    "active",  "children", "scale", "rotation",
                                           "z",    "layout", "scripts", kFileKey,   kPathKey};
const std::set<std::string> kSceneKeys = {"include", "slot", "question", "solution", "objects",
                                          "solve",   "fail", "title",    "notes",    "solveByTouch"};

struct Where {
    std::string file, path;
};

// Reads back the origin that Annotate stamped on the object, so a fault in a merged tree still
// names the file it was written in. For an object at "objects[2]", the sub "tag" gives
// "objects[2].tag", and an empty sub gives the object itself.
Where WhereOf(const Json& def, const std::string& sub) {
    Where w{def.value(kFileKey, std::string("?")), def.value(kPathKey, std::string(""))};
    if (!sub.empty()) w.path += "." + sub;
    return w;
}

[[noreturn]] void Fail(const Where& w, const std::string& what) { throw SceneError(w.file, w.path, what); }

void Require(bool ok, const Where& w, const std::string& what) {
    if (!ok) Fail(w, what);
}

// Strict: a 0, a 1 or the string "true" is refused, not converted.
bool Bool(const Json& v, const Where& w) {
    Require(v.is_boolean(), w, "expected true or false");
    return v.get<bool>();
}

std::string String(const Json& v, const Where& w) {
    Require(v.is_string(), w, "expected a string");
    return v.get<std::string>();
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
        // The second child of the first object, for example, gets "objects[0].children[1]".
        std::string p = path + "[" + std::to_string(i) + "]";
        // The count runs through the whole recursion and is tested before the object is stamped or
        // entered, so an oversized tree stops at object 10001.
        if (++count > kMaxSceneObjects)
            throw SceneError(file, p, "a scene holds at most " + std::to_string(kMaxSceneObjects) + " objects");
        if (!o.is_object()) throw SceneError(file, p, "expected an object");
        o[kFileKey] = file;
        o[kPathKey] = p;
        if (o.contains("children")) Annotate(o["children"], file, p + ".children", count);
    }
}

// Searches depth first in file order, testing an object before its children, so the first match
// wins when names repeat. Returns null when nothing matches.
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
        // Only a string that is one whole placeholder counts. "${question}" has 11 characters, so
        // 8 are taken from index 2 and the key is "question"; "Q: ${question}" is left alone, and
        // "${}" is too short.
        if (s.size() > 3 && s.rfind("${", 0) == 0 && s.back() == '}') {
            std::string key = s.substr(2, s.size() - 3);
            if (!scene.contains(key) || !scene[key].is_string())
                throw SceneError(file, key, "the frame shows the scene's '" + key + "' text, but the scene has none");
            // This ends the string s refers to, which is why key was copied out first. The
            // inserted text is not scanned again, so one that looks like a placeholder itself
            // stays as it is.
            node = scene[key];
        }
    } else if (node.is_array() || node.is_object()) {
        for (auto& child : node) Substitute(child, scene, file);
    }
}

using NameTable = std::map<std::string, std::vector<SceneObject*>>;

}  // namespace

// The state of one Load or Instantiate run, filled by Build and then read by Wire.
struct SceneLoader::Pending {
    struct Item {
        SceneObject* object;
        const Json* def;
    };
    // In build order, a parent before its children. Each def points into the cached scene and is
    // not owned.
    std::vector<Item> items;
    // Objects may share a name, so each name keeps a list; whether that is ambiguous is decided
    // only when a reference asks for it.
    NameTable names;
    // A clone resolves names inside itself before the scene's.
    const NameTable* fallback = nullptr;
};

namespace {

// The scene being loaded, seen from one place in one of its files: the names
// of its objects for references and bindings, and where a fault lies.
class SceneAt final : public RefResolver, public ComponentScene {
public:
    // Keeps references to the name tables instead of copies, so it sees names added later in the
    // run but must not outlive the Pending they belong to.
    SceneAt(const SceneLoader& loader, const ObjectFactory& factory, const NameTable& names, const NameTable* fallback,
            const Where& where)
        : ComponentScene(where.file, where.path),
          loader_(loader),
          factory_(factory),
          names_(names),
          fallback_(fallback) {}

    // Looks up the last part of the name, then narrows the candidates by path: "Door/Handle" finds
    // all objects called "Handle" and keeps those whose Path() ends in "Door/Handle". The object's
    // own table is searched before the fallback, and a table without a hit is passed over. Never
    // returns null, because a failed lookup throws.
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
            // The first table with exactly one hit settles it, so a clone's own child hides a
            // scene object of the same name.
            if (hits.size() == 1) return hits[0];
            // Several hits in one table are a fault at once, even if the fallback would have given
            // a single one.
            if (hits.size() > 1)
                Fail(path, "'" + name + "' names " + std::to_string(hits.size()) + " objects; write Parent/" + leaf +
                               " to pick one");
        }
        Fail(path, "no object named '" + name + "' in this scene");
    }
    [[noreturn]] void Fail(const std::string& path, const std::string& what) override {
        ComponentScene::Fail(path, what);
    }
    bool SpriteExists(const std::string& sprite) const override { return loader_.SpriteExists(sprite); }
    Vec2 screenSize() const override { return factory_.screenSize(); }

    // A scene binding "Object.Handler" (a button's press, an animation's event):
    // the first script on that object with the handler, called with `arg`.
    std::function<void()> Bind(const std::string& binding, const Json& arg, const std::string& path) override {
        // The last dot splits the binding, so object names may hold dots themselves: "Ok.v2.Press"
        // means handler "Press" on object "Ok.v2".
        auto dot = binding.rfind('.');
        if (dot == std::string::npos || dot == 0) Fail(path, "a binding is \"Object.Handler\"");
        std::string target = binding.substr(0, dot), handler = binding.substr(dot + 1);
        SceneObject* t = Object(Json(target), path);
        Script* found = nullptr;
        const HandlerInfo* h = nullptr;
        for (Script* s : t->GetAll<Script>()) {
            // Every script's className() must be a registered class, since the result is used
            // directly.
            const ScriptInfo& info = *ScriptRegistry::Instance().Find(s->className());
            auto it = info.handlers.find(handler);
            if (it != info.handlers.end()) {
                found = s;
                h = &it->second;
                break;
            }
        }
        if (!found) Fail(path, "no script on '" + target + "' has a handler '" + handler + "'");
        using Arg = HandlerInfo::Arg;
        // Checking the argument here makes a wrong type stop the load with its file and path,
        // before the handler is ever called. A null arg stands for no argument.
        if (h->arg == Arg::Int && !arg.is_number_integer()) Fail(path, handler + " needs an integer \"arg\"");
        if (h->arg == Arg::String && !arg.is_string()) Fail(path, handler + " needs a string \"arg\"");
        if (h->arg == Arg::None && !arg.is_null()) Fail(path, handler + " takes no \"arg\"");
        // The callback copies the function and the argument but holds a plain pointer to the
        // script, so it must not be called once that script is gone.
        auto call = h->call;
        return [found, call, arg] { call(*found, arg); };
    }

private:
    const SceneLoader& loader_;
    const ObjectFactory& factory_;
    const NameTable& names_;
    const NameTable* fallback_;
};

const EnumNames<LayoutMark> kLayoutMarks{
    {{"backdrop", LayoutMark::Backdrop}, {"overlap", LayoutMark::Overlap}},
    "layout is \"backdrop\" (scenery under the band and tabs) or \"overlap\" (meant to cover them)"};

// The object's own place: how its rectangle meets the frame, its depth, scale and turn.
void Place(SceneObject& o, const Json& def, ComponentScene& at) {
    if (def.contains("layout")) {
        // Build reads the components before it calls Place, so a RectTransform the definition asks
        // for is already attached.
        auto* rect = o.Get<RectTransform>();
        if (!rect) at.Fail("layout", "a layout mark needs a \"rect\" to apply to");
        rect->layout = kLayoutMarks.Read(def["layout"], at, "layout");
    }
    if (def.contains("z")) {
        // Only the depth changes; whatever x and y the object has by now are kept.
        const Vec3 p = o.transform.localPosition();
        o.transform.SetLocalPosition({p.x, p.y, SceneValue<float>::Read(def["z"], at, "z")});
    }
    if (def.contains("scale")) {
        const Vec2 s = SceneValue<Vec2>::Read(def["scale"], at, "scale");
        o.transform.SetLocalScale({s.x, s.y, 1});
    }
    if (def.contains("rotation")) {
        // An array sets all three angles, while a single number sets z and leaves x and y as they
        // are.
        const Json& r = def["rotation"];
        if (r.is_array()) {
            if (r.size() != 3) at.Fail("rotation", "expected z or [x, y, z] degrees");
            auto degrees = [&](size_t i) {
                return SceneValue<float>::Read(r[i], at, "rotation[" + std::to_string(i) + "]");
            };
            o.transform.SetLocalEuler({degrees(0), degrees(1), degrees(2)});
        } else {
            o.transform.SetLocalRotationZ(SceneValue<float>::Read(r, at, "rotation"));
        }
    }
}

// Makes the scripts in list order and leaves their fields unset. Wire later pairs entry i of this
// list with script i of the object, so each entry must add exactly one script, and no other script
// may get in between or ahead.
void AddScripts(ObjectFactory& factory, SceneObject& o, const Json& def) {
    const Json& list = def["scripts"];
    Require(list.is_array(), WhereOf(def, "scripts"), "expected an array of scripts");
    for (size_t i = 0; i < list.size(); ++i) {
        Where sw = WhereOf(def, "scripts[" + std::to_string(i) + "]");
        Require(list[i].is_object() && list[i].contains("class") && list[i]["class"].is_string(), sw,
                "a script needs a \"class\"");
        std::string cls = list[i]["class"].get<std::string>();
        const ScriptInfo* info = ScriptRegistry::Instance().Find(cls);
        if (!info) Fail(sw, "unknown script class '" + cls + "'");
        factory.AddScript(o, ScriptRegistry::Instance().Make(*info));
    }
}

}  // namespace

// The real folder is derived from the member assetsDir_, because the parameter has been moved from
// by then. This relies on assetsDir_ being declared before assetsRealDir_ in the class, as members
// are initialised in that order.
SceneLoader::SceneLoader(ObjectFactory& factory, std::string assetsDir)
    : factory_(factory),
      assetsDir_(std::move(assetsDir)),
      assetsRealDir_(std::filesystem::weakly_canonical(assetsDir_).string()) {}

std::string SceneLoader::ScenePath(const std::string& file) const {
    // An absolute path is returned unchanged, and ReadFile uses that to tell the two kinds of name
    // apart.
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
            // canonical resolves every link and fails if the file does not exist, so a missing
            // file ends here with an error code in ec.
            const std::filesystem::path real = std::filesystem::canonical(path, ec);
            if (ec) throw JsonFileError(path, "cannot be read");
            // Compares whole path elements. With the assets in /g/assets, the file
            // /g/assets/scenes/a.json gives "scenes/a.json" and passes, while /g/assets2/a.json
            // gives "../assets2/a.json" and is refused even though its text starts the same way.
            const std::filesystem::path inside = real.lexically_relative(assetsRealDir_);
            if (inside.empty() || *inside.begin() == "..")
                throw JsonFileError(path, "leads to " + real.string() +
                                              ", outside the assets folder; only the game's own files are read");
        }
        return ReadJsonFile(path);
    } catch (const JsonFileError& e) {
        // Also turns the throws above into a SceneError, so callers have one type to handle. The
        // JSON path is empty because the fault concerns the file as a whole.
        throw SceneError(e.file, "", e.problem);
    }
}

std::vector<SceneEntry> SceneLoader::ReadSceneList() const { return ReadSceneNames("scenes"); }

std::vector<SceneEntry> SceneLoader::ReadUnlistedScenes() const { return ReadSceneNames("unlisted"); }

// Checks both lists whichever key is asked for, so a fault under "unlisted" stops ReadSceneList
// too. Only the names under key are returned, in file order.
std::vector<SceneEntry> SceneLoader::ReadSceneNames(const std::string& key) const {
    const std::string file = "scenes.json";
    Json list = ReadFile(file);
    std::string path = ScenePath(file);
    if (!list.is_object() || !list.contains("scenes") || !list["scenes"].is_array())
        throw SceneError(path, "", "expected {\"scenes\": [ ... ]}");
    for (auto k = list.begin(); k != list.end(); ++k)
        if (k.key() != "scenes" && k.key() != "unlisted") throw SceneError(path, "", "unknown key '" + k.key() + "'");
    // Shared by both lists, so a scene may stand in one of them and only once.
    std::set<std::string> seen;
    std::vector<SceneEntry> out;
    for (const char* part : {"scenes", "unlisted"}) {
        // "unlisted" may be missing and then counts as an empty array; "scenes" was required
        // above.
        const Json names = list.value(part, Json::array());
        if (!names.is_array()) throw SceneError(path, part, "expected an array of scene names");
        for (size_t i = 0; i < names.size(); ++i) {
            const Json& e = names[i];
            std::string where = std::string(part) + "[" + std::to_string(i) + "]";
            if (!e.is_string()) throw SceneError(path, where, "expected a scene name");
            const std::string name = e.get<std::string>();
            if (name.empty()) throw SceneError(path, where, "a scene name is not empty");
            if (!seen.insert(name).second) throw SceneError(path, where, "scene '" + name + "' is listed twice");
            // key is a std::string, so this compares text and not pointers. The name "Intro"
            // becomes the entry {"Intro", "Intro.json"}.
            if (part == key) out.push_back({name, name + ".json"});
        }
    }
    if (key == "scenes" && out.empty()) throw SceneError(path, "scenes", "the scene list is empty");
    return out;
}

// Returns a reference into cache_. Build keeps pointers into the same tree, and they hold because
// std::map leaves its entries in place when others are added; erasing or replacing an entry would
// leave them dangling.
const Json& SceneLoader::SceneJson(const std::string& file) {
    auto it = cache_.find(file);
    if (it != cache_.end()) return it->second;
    std::string path = ScenePath(file);
    Json scene = ReadFile(file);
    if (!scene.is_object()) throw SceneError(path, "", "a scene file is a JSON object");
    // Without this, a misspelt key would be ignored without a word.
    for (auto k = scene.begin(); k != scene.end(); ++k)
        if (!kSceneKeys.count(k.key())) throw SceneError(path, "", "unknown key '" + k.key() + "'");
    // Parts are moved, not copied, from here on: copying a scene's tree costs as much as reading it.
    Json objects = scene.contains("objects") ? std::move(scene["objects"]) : Json::array();
    // One count for the scene and its frame together, so the limit applies to the merged result.
    size_t count = 0;
    // Stamping has to come before the merge, while an object's position still matches the file it
    // was written in.
    Annotate(objects, path, "objects", count);
    Json merged;
    if (scene.contains("include")) {
        if (!scene["include"].is_string()) throw SceneError(path, "include", "expected a file name");
        std::string inc = scene["include"].get<std::string>();
        // Frames come from the game's own scene folder, nowhere else.
        const std::filesystem::path incRel = std::filesystem::path(inc).lexically_normal();
        // The path was normalised first, so "a/../../x.json" shows its leading ".." as
        // "../x.json", while "a/../b.json" is plain "b.json" and passes. The test for an empty
        // name comes first because an empty path has no first element to look at.
        if (inc.empty() || incRel.is_absolute() || *incRel.begin() == "..")
            throw SceneError(path, "include", "'" + inc + "' is not a file of the scenes folder");
        // Read afresh for each scene that includes it, because the merge below changes the frame's
        // tree.
        Json frame = ReadFile(inc);
        std::string incPath = ScenePath(inc);
        if (!frame.is_object() || !frame.contains("objects"))
            throw SceneError(incPath, "", "an included frame has \"objects\"");
        Json frameObjects = std::move(frame["objects"]);
        Annotate(frameObjects, incPath, "objects", count);
        // The slot is optional; without one, the scene's objects go to the top level after the
        // frame's own.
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
                    // Whole keys are replaced, not blended: an override that gives "children"
                    // drops the frame object's list. The frame object keeps its name and its own
                    // origin stamp.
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
                    // Used up here: "into" is not among kObjectKeys, and Build refuses keys it
                    // does not know.
                    o.erase("into");
                }
                // The index operator adds a null when the object has no children yet, and the null
                // must become an array before the push. New children follow those the frame
                // already has.
                Json& children = (*home)["children"];
                if (children.is_null()) children = Json::array();
                children.push_back(std::move(o));
            }
        } else {
            for (auto& o : objects) frameObjects.push_back(std::move(o));
        }
        // Runs after the merge, so placeholders in the scene's own objects are filled in as well,
        // and before scene is moved away, because the texts are read from it.
        Substitute(frameObjects, scene, path);
        merged = std::move(scene);
        merged["objects"] = std::move(frameObjects);
    } else {
        // No Substitute runs without an include, so a "${key}" string stays literal text here.
        merged = std::move(scene);
        merged["objects"] = std::move(objects);
    }
    // Stored only when every step has succeeded, so a file that fails is not cached and is read
    // again next time.
    return cache_[file] = std::move(merged);
}

std::vector<std::string> SceneLoader::InputWords(const std::string& file, const std::string& key) {
    const Json& scene = SceneJson(file);
    std::vector<std::string> out;
    // A missing key is no fault and gives an empty list; a key that is present must hold an array
    // of strings.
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

// Looks only at the first word of each part. "tap Door; shake 2" splits into "tap Door" and "
// shake 2"; reading with >> skips the leading blank, so the result is "shake". "tap shake" gives
// nothing.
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
    // The index in the error is that of the list entry, even when the motion stands in a later ";"
    // part of it.
    for (size_t i = 0; i < out.size(); ++i)
        if (const std::string verb = MotionWord(out[i]); !verb.empty())
            throw SceneError(ScenePath(file), std::string(key) + "[" + std::to_string(i) + "]",
                             "the touch way cannot use '" + verb + "'");
    return out;
}

// Remembers misses as well as hits, so a file added after the first question goes unnoticed by
// this loader. Names with "/" or ".." are turned down before the disk is asked.
bool SceneLoader::SpriteExists(const std::string& sprite) const {
    auto it = spriteCache_.find(sprite);
    if (it != spriteCache_.end()) return it->second;
    bool ok = sprite.find('/') == std::string::npos && sprite.find("..") == std::string::npos &&
              std::filesystem::exists(assetsDir_ + "/art/" + sprite + ".svg");
    return spriteCache_[sprite] = ok;
}

// Makes one object, then its children below it, and records each in pending for Wire. def must lie
// in the cached scene, because its address is kept after the call.
SceneObject& SceneLoader::Build(const Json& def, SceneObject* parent, Pending& pending) {
    const Where w = WhereOf(def, "");
    ComponentRegistry& components = ComponentRegistry::Instance();
    // The key and name checks come before CreateObject, so an object that fails them is never
    // made, though its parent and earlier siblings exist by then.
    for (auto it = def.begin(); it != def.end(); ++it)
        if (!kObjectKeys.count(it.key()) && !components.Knows(it.key())) Fail(w, "unknown key '" + it.key() + "'");
    Require(def.contains("name") && def["name"].is_string() && !def["name"].get<std::string>().empty(), w,
            "every object needs a \"name\"");
    SceneObject& o = factory_.CreateObject(def["name"].get<std::string>(), parent);
    // This is what lets Instantiate use the object as a template later; copies are recorded too
    // and can be copied in turn.
    sources_[&o] = &def;
    pending.items.push_back({&o, &def});
    pending.names[o.name].push_back(&o);
    if (def.contains("tag")) o.tag = String(def["tag"], WhereOf(def, "tag"));
    // Components are made in the registry's order, whatever the order of the keys in the file.
    for (const ComponentInfo* kind : components.Kinds()) {
        if (!def.contains(kind->key)) continue;
        SceneAt at(*this, factory_, pending.names, pending.fallback, WhereOf(def, kind->key));
        kind->Read(o, def[kind->key], at);
    }
    SceneAt at(*this, factory_, pending.names, pending.fallback, w);
    Place(o, def, at);
    if (def.contains("scripts")) AddScripts(factory_, o, def);
    // Comes after the object's components and scripts are on it and before its children are built,
    // so the children of an inactive object start out under an inactive parent.
    if (def.contains("active")) o.SetActive(Bool(def["active"], WhereOf(def, "active")));
    if (def.contains("children")) {
        Require(def["children"].is_array(), WhereOf(def, "children"), "expected an array of objects");
        for (const Json& child : def["children"]) Build(child, &o, pending);
    }
    return o;
}

// Second pass, once every object exists: script fields, and the keys of
// components that name other objects (a button's handlers, an animation's events).
void SceneLoader::Wire(Pending& pending) {
    // Items are in build order, so an object is wired before its children.
    for (auto& [o, def] : pending.items) {
        if (def->contains("scripts")) {
            const Json& list = (*def)["scripts"];
            auto scripts = o->GetAll<Script>();
            for (size_t i = 0; i < list.size(); ++i) {
                Where sw = WhereOf(*def, "scripts[" + std::to_string(i) + "]");
                Script& s = *scripts[i];
                const ScriptInfo& info = *ScriptRegistry::Instance().Find(s.className());
                SceneAt r(*this, factory_, pending.names, pending.fallback, sw);
                for (auto it = list[i].begin(); it != list[i].end(); ++it) {
                    if (it.key() == "class") continue;
                    // Every script has "enabled", so it is taken before the class's own fields are
                    // searched; a registered field of that name would not be reached.
                    if (it.key() == "enabled") {
                        s.enabled = Bool(it.value(), {sw.file, sw.path + ".enabled"});
                        continue;
                    }
                    auto f = info.fields.find(it.key());
                    if (f == info.fields.end()) Fail(sw, s.className() + " has no field '" + it.key() + "'");
                    // The field's reader gets the resolver, so its value may name an object of
                    // this run or, for a copy, of the scene.
                    f->second(s, it.value(), r, it.key());
                }
            }
        }
        for (const ComponentInfo* kind : ComponentRegistry::Instance().Kinds()) {
            // A kind without a wire function has nothing left to do in this pass.
            if (!kind->wire || !def->contains(kind->key)) continue;
            SceneAt at(*this, factory_, pending.names, pending.fallback, WhereOf(*def, kind->key));
            kind->wire(*o, (*def)[kind->key], at);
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
    // Replaces the names of the scene loaded before, and only after wiring has succeeded. Copies
    // made later use this table as their fallback.
    sceneNames_ = pending.names;
}

// Builds from the template's scene data and not from its present state, so changes made since
// loading are not copied. The copy gets the template's current parent.
SceneObject* SceneLoader::Instantiate(SceneObject& templ, Vec3 worldPosition) {
    auto src = sources_.find(&templ);
    if (src == sources_.end()) {
        GlobalLog().Error("cannot copy '" + templ.name + "': it was not made from scene data");
        return nullptr;
    }
    Pending pending;
    // The copy's names stay in its own table and are not added to sceneNames_, so making many
    // copies does not turn the scene's references ambiguous.
    pending.fallback = &sceneNames_;
    SceneObject& copy = Build(*src->second, templ.parent(), pending);
    Wire(pending);
    // A template may be marked inactive in its data. Switching the copy on after Wire means its
    // fields are set by the time the engine hears of the activation.
    copy.SetActive(true);
    copy.transform.SetPosition(worldPosition);
    return &copy;
}

// Call it while the objects still exist, since it reads their names. An object must still have the
// name it was built with, or its pointer stays behind in sceneNames_.
void SceneLoader::Forget(const std::vector<SceneObject*>& objects) {
    for (SceneObject* o : objects) {
        sources_.erase(o);
        auto it = sceneNames_.find(o->name);
        if (it != sceneNames_.end()) std::erase(it->second, o);
    }
}

}  // namespace googly
