#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/scene/ObjectFactory.h"
#include "engine/scene/SceneEntry.h"
#include "engine/scene/ScriptRegistry.h"

namespace googly {

// The first word of `words` (one, or several separated by ";") that moves
// the device, "shake" or "tilt"; empty when there is none.
std::string MotionWord(const std::string& words);

// Reads scene files (JSON with comments, one "include" of a shared frame) and
// builds their objects. Every fault names the file, the JSON path and the problem.
// Files named from the scenes folder (the list, its levels, their includes) are
// read only if they are regular files whose real path lies in the assets folder;
// a file given by its absolute path (tests, tools) must be a regular file too.
// Every file is held to kMaxJsonFileBytes and a scene to a number of objects.
class SceneLoader {
public:
    SceneLoader(ObjectFactory& factory, std::string assetsDir);

    std::vector<SceneEntry> ReadSceneList() const;
    // Scenes that load by name but are no part of the game's build order (bench workloads).
    std::vector<SceneEntry> ReadUnlistedScenes() const;
    // Builds the scene's objects into the engine; throws SceneError.
    void Load(const std::string& file);
    // The scene file with its include merged in (cached).
    const Json& SceneJson(const std::string& file);
    // The input words a scene file lists under "solve" or "fail".
    std::vector<std::string> InputWords(const std::string& file, const std::string& key);
    // The words under "solveByTouch": a way through a motion level by touch
    // alone, so they may not shake or tilt the device.
    std::vector<std::string> TouchWords(const std::string& file);
    SceneObject* Instantiate(SceneObject& templ, Vec3 worldPosition);
    void Forget(const std::vector<SceneObject*>& objects);
    std::string ScenePath(const std::string& file) const;
    bool SpriteExists(const std::string& sprite) const;

private:
    std::vector<SceneEntry> ReadSceneNames(const std::string& key) const;
    struct Pending;
    SceneObject& Build(const Json& def, SceneObject* parent, Pending& pending);
    void Wire(Pending& pending);
    Json ReadFile(const std::string& file) const;

    ObjectFactory& factory_;
    std::string assetsDir_;
    std::string assetsRealDir_;  // with every link resolved
    std::map<std::string, Json> cache_;
    // Where each built object came from, for templates and messages.
    std::map<const SceneObject*, const Json*> sources_;
    std::map<std::string, std::vector<SceneObject*>> sceneNames_;
    mutable std::map<std::string, bool> spriteCache_;
};

}  // namespace googly
