#pragma once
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
class AdSdk;
class AnalyticsSdk;
class HttpClient;
class Web;
template <class T>
class ScriptClass;

// The base of every game script. The engine calls the hooks; the helpers below
// are the thin calls a script makes back into the engine.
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
    AdSdk& adSdk() const;
    AnalyticsSdk& analyticsSdk() const;
    HttpClient& http() const;
    Web& web() const;

    SceneObject* Find(const std::string& name) const;
    SceneObject* FindWithTag(const std::string& tag) const;
    std::vector<SceneObject*> FindAllWithTag(const std::string& tag) const;
    template <class T>
    T* FindFirst() const;

    void Destroy(SceneObject* obj) const;
    void DontDestroyOnLoad(SceneObject* obj) const;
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
    std::string className_;
    bool awoken_ = false;
    bool started_ = false;
};

}  // namespace googly

#include "engine/Engine.h"

namespace googly {
template <class T>
T* Script::FindFirst() const {
    return engine().FindFirst<T>();
}
}  // namespace googly
