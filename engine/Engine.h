#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/input/Input.h"
#include "engine/net/Http.h"
#include "engine/physics/Physics.h"
#include "engine/render/DrawList.h"
#include "engine/scene/ComponentsOf.h"
#include "engine/scene/ObjectFactory.h"
#include "engine/scene/SceneEntry.h"
#include "engine/scene/SceneObject.h"
#include "engine/sdk/AdSdk.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/store/PreferenceStore.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScreenOverlay.h"

namespace googly {

class Script;
class PreferenceStore;
class AudioDevice;
class HttpClient;
class Web;
class AdSdk;
class AnalyticsSdk;
class SceneLoader;

// The services the engine hands to scripts. Whatever is left empty gets a
// local stand-in (memory store, silent audio, recorded web pages, ...).
struct EngineServices {
    std::unique_ptr<Settings> settings;
    std::unique_ptr<PreferenceStore> store;
    std::unique_ptr<AudioDevice> audio;
    std::unique_ptr<HttpClient> http;
    std::unique_ptr<Web> web;
    std::unique_ptr<AdSdk> ads;
    std::unique_ptr<AnalyticsSdk> analytics;
};

class Engine final : public ObjectFactory {
public:
    Engine(std::string assetsDir, EngineServices services);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The scene list, from scenes/scenes.json.
    const std::vector<SceneEntry>& sceneList() const { return sceneList_; }
    int BuildIndexOf(const std::string& name) const;  // -1 when unknown
    // Asks for a scene; it is loaded at the start of the next frame.
    void LoadScene(int buildIndex);
    void LoadScene(const std::string& name);
    bool loadPending() const { return pendingLoad_.has_value(); }
    int currentBuildIndex() const { return currentIndex_; }
    const std::string& currentSceneName() const;
    int sceneSerial() const { return sceneSerial_; }
    // Loads a scene file that is not in the scene list (tests), posing as the
    // given build index; takes effect next frame.
    void LoadSceneFile(const std::string& path, int asBuildIndex = -1);

    // Runs one frame of dt real seconds.
    void Frame(float dt);
    // Between frames, when the game is put away or brought back: tells every running script.
    void ApplicationPaused(bool paused);
    // A headless run's frames are not real time: each frame first waits for
    // the web replies in flight, so simulated time never outruns a reply.
    void SetHeadless(bool on) { headless_ = on; }
    void QueueInput(const RawInput& e) { queuedInput_.push_back(e); }

    // Screen in pixels, origin bottom-left, y up (backends flip their own y);
    // the canvas keeps its 4:3 reference area inside it.
    void SetScreenSize(Vec2 px) { screen_ = px; }
    Vec2 screenSize() const override { return screen_; }
    float canvasScale() const;
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvas) const;

    // Objects.
    SceneObject& CreateObject(const std::string& name, SceneObject* parent = nullptr) override;
    void Destroy(SceneObject* o);
    void DontDestroyOnLoad(SceneObject* o);
    // The one way a service lives for the whole run (Script::KeepForRun): the
    // first script of its kind is kept, and `publish(true)` tells its kind's
    // shared instance; `publish(false)` when it goes. A later copy destroys its
    // own object and is refused.
    bool KeepForRun(Script& s, std::function<void(bool kept)> publish);
    SceneObject* Find(const std::string& name) const;
    SceneObject* FindWithTag(const std::string& tag) const;
    std::vector<SceneObject*> FindAllWithTag(const std::string& tag) const;
    SceneObject* Instantiate(SceneObject* templ, Vec3 worldPosition);
    template <class T>
    T* FindFirst() const {
        return FirstComponentOf<T>(objects_);
    }
    // Every live component of a kind. Kept per kind and rebuilt only after
    // components come or go, since the frame loop asks for these several times a frame.
    template <class T>
    ComponentsOf<T> AllComponents() const {
        const size_t kind = ComponentKind<T>();
        if (kind >= kindLists_.size()) kindLists_.resize(kind + 1);
        KindList& list = kindLists_[kind];
        if (!list.items || list.version != componentsVersion_) {
            // A list still held by a caller stays as it was; a new one takes its place.
            if (!list.items || list.items.use_count() > 1) list.items = std::make_shared<std::vector<Component*>>();
            else list.items->clear();
            for (auto& o : objects_)
                if (!o->destroyed())
                    for (auto& c : o->components())
                        if (dynamic_cast<T*>(c.get())) list.items->push_back(c.get());
            list.version = componentsVersion_;
        }
        return ComponentsOf<T>(list.items);
    }
    // Components were added, or objects destroyed: the kind lists are stale.
    void ComponentsChanged() { ++componentsVersion_; }
    // Changes whenever components are added or objects destroyed or re-parented.
    uint64_t componentsVersion() const { return componentsVersion_; }
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
    // Active objects in drawing order: parents before children, earlier siblings first.
    void VisitDrawOrder(const std::function<void(SceneObject&)>& fn) const;
    // The scene's draw commands (engine/render/DrawListBuilder.h), then each overlay's.
    DrawList BuildDrawList() const;
    // Shown over the scene, each over the ones added before. An engine starts
    // with one of each registered kind (RegisterOverlay) and the store's notice over them.
    void AddOverlay(std::unique_ptr<ScreenOverlay> overlay) { overlays_.push_back(std::move(overlay)); }
    template <class T>
    T* FindOverlay() const {
        for (auto& o : overlays_)
            if (auto* t = dynamic_cast<T*>(o.get())) return t;
        return nullptr;
    }
    // The back key closed something of an overlay's (the topmost that takes it).
    bool OverlayTakesBack();

    // Adds a script made at run time; it is created (Awake) at once if its object is active.
    void AddScript(SceneObject& o, std::unique_ptr<Script> s) override;
    void OnActivated(SceneObject& o);

    // Services.
    Time& time() { return time_; }
    Input& input() { return input_; }
    EventSystem& events() { return events_; }
    Physics& physics() { return physics_; }
    RoutineScheduler& routines() { return routines_; }
    Log& log() { return GlobalLog(); }
    Settings& settings() { return *services_.settings; }
    PreferenceStore& store() { return *services_.store; }
    AudioDevice& audio() { return *services_.audio; }
    HttpClient& http() { return *services_.http; }
    Web& web() { return *services_.web; }
    AdSdk& ads() { return *services_.ads; }
    AnalyticsSdk& analytics() { return *services_.analytics; }
    std::mt19937& random() { return random_; }
    const std::string& assetsDir() const { return assetsDir_; }
    SceneLoader& loader() { return *loader_; }

    int64_t framesRun() const { return time_.frameCount; }

    // Reduced motion: the interface's moves land at once (Animator::reducible).
    // The system's wish (the browser's setting) holds unless the player chose.
    void SetSystemReducedMotion(bool on) { systemReducedMotion_ = on; }
    bool systemReducedMotion() const { return systemReducedMotion_; }
    bool reducedMotion() const;

    // The window's help overlay (how the mouse and keys stand in for touch and
    // motion); a scene's help button asks for it, the backend draws it.
    void ToggleHelpOverlay() { helpOverlay_ = !helpOverlay_; }
    void SetHelpOverlay(bool shown) { helpOverlay_ = shown; }
    bool helpOverlayShown() const { return helpOverlay_; }

private:
    void ApplyPendingLoad();
    // Builds objects with creation steps held back, then runs them.
    void BuildThenWake(const std::function<void()>& build);
    void Awake(Script& s);
    void DeletePending();
    void DeleteObject(SceneObject* o);
    void CollectSubtree(SceneObject* o, std::vector<SceneObject*>& out) const;
    void SyncAudio(float dt);
    // Runs a frame step on every awake, enabled script of an active object, in creation order.
    template <class Step>
    void ForEachRunnableScript(const Step& step);

    std::string assetsDir_;
    EngineServices services_;
    std::unique_ptr<SceneLoader> loader_;
    std::vector<SceneEntry> sceneList_;
    std::vector<SceneEntry> unlisted_;

    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Script*> scripts_;       // creation order
    std::vector<Script*> frameScripts_;  // the loop's copy of scripts_, kept to save allocating it
    uint64_t scriptsRemoved_ = 0;        // counts scripts deleted, so a loop knows when to check
    std::vector<SceneObject*> pendingDelete_;
    int nextCreationOrder_ = 0;
    bool loading_ = false;

    std::optional<int> pendingLoad_;
    std::optional<std::string> pendingFile_;
    int currentIndex_ = -1;
    std::string currentName_;
    int sceneSerial_ = 0;
    bool firstFrameOfScene_ = false;
    float fixedAccumulator_ = 0;

    Time time_;
    Input input_;
    EventSystem events_{*this};
    Physics physics_{*this};
    RoutineScheduler routines_;
    std::vector<RawInput> queuedInput_;
    Vec2 screen_{kReferenceWidth, kReferenceHeight};
    std::mt19937 random_{20261222};
    struct KindList {
        uint64_t version = 0;
        std::shared_ptr<std::vector<Component*>> items;
    };
    mutable std::vector<KindList> kindLists_;  // by ComponentKind<T>()
    struct KeptService {
        Script* script;
        std::function<void(bool kept)> publish;
    };
    std::map<std::type_index, KeptService> keptForRun_;  // by the script's class
    // The kept service `s` was (if it was one) is gone.
    void ForgetKept(Script* s);
    std::vector<std::unique_ptr<ScreenOverlay>> overlays_;
    uint64_t componentsVersion_ = 0;
    bool helpOverlay_ = false;
    bool headless_ = false;
    bool systemReducedMotion_ = false;
};

}  // namespace googly
