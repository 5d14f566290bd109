#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Routine.h"

namespace googly {

class Collider2D;
class PreferenceStore;
class Input;
class Log;
class Settings;
struct Time;
class EventSystem;
template <class T>
class ScriptClass;

// The base of every game script. The engine calls the hooks; the helpers below
// are the thin calls a script makes back into the engine. A script includes the
// headers of what it uses; the services one script alone needs (ads, analytics,
// the web) are reached through engine/scene/RareServices.h, not from here.
class Script : public Component {
public:
    // Creation: runs when the object is first active after its scene loads.
    virtual void Awake() {}
    // Scene start: before the script's first per-frame step.
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}
    // The player left the game (a hidden tab) or came back to it.
    virtual void OnApplicationPause(bool /*paused*/) {}

    bool enabled = true;
    const std::string& className() const { return className_; }

    Engine& engine() const;
    PreferenceStore& store() const;
    Input& input() const;
    Time& time() const;
    Log& log() const;
    Settings& settings() const;
    EventSystem& events() const;

    SceneObject* Find(const std::string& name) const;
    SceneObject* FindWithTag(const std::string& tag) const;
    std::vector<SceneObject*> FindAllWithTag(const std::string& tag) const;
    template <class T>
    T* FindFirst() const;

    void Destroy(SceneObject* obj) const;
    void DontDestroyOnLoad(SceneObject* obj) const;
    // For a service that lives for the whole run, called at creation: the first
    // script of its kind is kept alive across scene loads (and becomes `shared`,
    // its kind's shared instance, while it lives); a copy that comes with a later
    // scene destroys its own object, and this answers false.
    template <class T>
    bool KeepForRun(T*& shared);
    bool KeepForRun();
    SceneObject* Instantiate(SceneObject* templ, Vec3 worldPosition) const;
    void LoadScene(int buildIndex) const;
    void LoadScene(const std::string& name) const;
    int currentBuildIndex() const;
    void StopAllRoutines();

    float RandomRange(float a, float b) const;  // [a, b]
    int RandomRange(int a, int b) const;        // [a, b)

private:
    friend class Engine;
    friend class ScriptRegistry;
    bool KeepForRun(std::function<void(bool kept)> publish);
    const std::vector<std::unique_ptr<SceneObject>>& sceneObjects() const;
    std::string className_;
    bool awoken_ = false;
    bool started_ = false;
};

}  // namespace googly

namespace googly {

template <class T>
T* Script::FindFirst() const {
    return FirstComponentOf<T>(sceneObjects());
}

template <class T>
bool Script::KeepForRun(T*& shared) {
    T* self = static_cast<T*>(this);
    return KeepForRun([&shared, self](bool kept) {
        if (kept) shared = self;
        else if (shared == self) shared = nullptr;
    });
}

}  // namespace googly
