/*
 * Gives scripts their services, object lookups, scene loads and random numbers by forwarding each
 * call to the engine of the object they sit on, so a script keeps no engine pointer of its own.
 */
#include "engine/scene/Script.h"

#include <random>

#include "engine/Engine.h"

namespace googly {

// Goes through the owning object, so no helper here may run in a script's constructor: the script
// is built first and attached to its object afterwards.
Engine& Script::engine() const { return object()->engine(); }
PreferenceStore& Script::store() const { return engine().store(); }
Input& Script::input() const { return engine().input(); }
Time& Script::time() const { return engine().time(); }
Log& Script::log() const { return engine().log(); }
Settings& Script::settings() const { return engine().settings(); }
EventSystem& Script::events() const { return engine().events(); }

SceneObject* Script::Find(const std::string& name) const { return engine().Find(name); }
SceneObject* Script::FindWithTag(const std::string& tag) const { return engine().FindWithTag(tag); }
std::vector<SceneObject*> Script::FindAllWithTag(const std::string& tag) const { return engine().FindAllWithTag(tag); }
void Script::Destroy(SceneObject* obj) const { engine().Destroy(obj); }
void Script::DontDestroyOnLoad(SceneObject* obj) const { engine().DontDestroyOnLoad(obj); }
// The empty callback means there is no shared pointer to set or clear; the template form in the
// header passes one that does both.
bool Script::KeepForRun() { return engine().KeepForRun(*this, {}); }
bool Script::KeepForRun(std::function<void(bool)> publish) { return engine().KeepForRun(*this, std::move(publish)); }
const std::vector<std::unique_ptr<SceneObject>>& Script::sceneObjects() const { return engine().objects(); }
SceneObject* Script::Instantiate(SceneObject* templ, Vec3 pos) const { return engine().Instantiate(templ, pos); }
void Script::LoadScene(int buildIndex) const { engine().LoadScene(buildIndex); }
void Script::LoadScene(const std::string& name) const { engine().LoadScene(name); }
int Script::currentBuildIndex() const { return engine().currentBuildIndex(); }
void Script::StopAllRoutines() { engine().routines().StopAll(this); }

// a must not be greater than b, as the distribution requires.
float Script::RandomRange(float a, float b) const {
    return std::uniform_real_distribution<float>(a, b)(engine().random());
}

int Script::RandomRange(int a, int b) const {
    // An empty or reversed range, such as (0, 0) for an empty list, gives a without drawing a
    // number.
    if (b <= a) return a;
    // The distribution includes both ends, hence b - 1: (0, 3) yields 0, 1 or 2.
    return std::uniform_int_distribution<int>(a, b - 1)(engine().random());
}

}  // namespace googly
