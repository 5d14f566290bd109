/*
 * Holds the running scene's objects, scripts and services and moves them on one Frame at a time.
 * Loading and destroying are put off: LoadScene notes a request that a later Frame applies near
 * its start, and Destroy marks a subtree at once but leaves freeing it to DeletePending. objects_
 * owns the objects, while scripts_ holds plain pointers in creation order, which DeleteObject must
 * remove before the objects go. Scripts are woken once their whole batch is built, then started,
 * and only then get fixed and per-frame steps.
 */
#include "engine/Engine.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/net/Http.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/Script.h"
#include "engine/sdk/AdSdk.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/LocalAdSdk.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/StoreNoticeBanner.h"
#include "engine/ui/Ui.h"

namespace googly {

namespace {

// Answers every request with an error: for runs that must not touch the network.
class OfflineHttp : public HttpClient {
public:
    // The error is filled in here but done waits for the next Pump, so callers see the request
    // finish later, as with a real network. pending_ shares ownership, so it lives until then.
    std::shared_ptr<HttpRequest> Get(const std::string& url) override {
        auto r = std::make_shared<HttpRequest>();
        r->url = url;
        r->error = true;
        r->errorText = "offline";
        pending_.push_back(r);
        return r;
    }
    void Pump() override {
        for (auto& r : pending_) r->done = true;
        pending_.clear();
    }

private:
    std::vector<std::shared_ptr<HttpRequest>> pending_;
};

}  // namespace

Engine::Engine(std::string assetsDir, EngineServices services)
    : assetsDir_(std::move(assetsDir)), services_(std::move(services)) {
    // Fills the gaps a caller left. Settings and web come before ads, because LocalAdSdk is built
    // on both; the loader and overlays come after all services, as they are handed this engine.
    if (!services_.settings) services_.settings = std::make_unique<Settings>();
    if (!services_.store) services_.store = std::make_unique<MemoryStore>();
    if (!services_.audio) services_.audio = std::make_unique<SilentAudioDevice>();
    if (!services_.http) services_.http = std::make_unique<OfflineHttp>();
    if (!services_.web) services_.web = std::make_unique<RecordingWeb>();
    if (!services_.ads) services_.ads = std::make_unique<LocalAdSdk>(*services_.settings, *services_.web);
    if (!services_.analytics) services_.analytics = std::make_unique<LocalAnalyticsSdk>();
    loader_ = std::make_unique<SceneLoader>(*this, assetsDir_);
    for (OverlayMaker make : RegisteredOverlays()) AddOverlay(make(*this));
    AddOverlay(std::make_unique<StoreNoticeBanner>(*this));
    sceneList_ = loader_->ReadSceneList();
    unlisted_ = loader_->ReadUnlistedScenes();
}

// Routines stop first, then whoever was told of a kept script is told it is gone while the script
// still exists. All objects are marked destroyed before the first one is freed.
Engine::~Engine() {
    routines_.Clear();
    for (auto& [kind, kept] : keptForRun_)
        if (kept.publish) kept.publish(false);
    keptForRun_.clear();
    for (auto& o : objects_) o->MarkDestroyed();
    objects_.clear();
}

// Returns -1 for an unknown name. With 12 listed scenes the first unlisted one has index 12; a
// listed scene wins over an unlisted one of the same name.
int Engine::BuildIndexOf(const std::string& name) const {
    for (size_t i = 0; i < sceneList_.size(); ++i)
        if (sceneList_[i].name == name) return static_cast<int>(i);
    // Unlisted scenes take the indices after the list's, so no "next level" ever reaches one.
    for (size_t i = 0; i < unlisted_.size(); ++i)
        if (unlisted_[i].name == name) return static_cast<int>(sceneList_.size() + i);
    return -1;
}

// A later request before the next Frame replaces this one, and a bad index leaves an earlier
// request standing. The file is reset because a pending file would otherwise be loaded instead of
// the indexed scene.
void Engine::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(sceneList_.size() + unlisted_.size())) {
        log().Error("no scene at build index " + std::to_string(buildIndex));
        return;
    }
    pendingLoad_ = buildIndex;
    pendingFile_.reset();
}

void Engine::LoadScene(const std::string& name) {
    int i = BuildIndexOf(name);
    if (i < 0) {
        log().Error("no scene named '" + name + "' in the scene list");
        return;
    }
    LoadScene(i);
}

// The index is not checked, since it only becomes the current build index; the path decides what
// is loaded.
void Engine::LoadSceneFile(const std::string& path, int asBuildIndex) {
    pendingLoad_ = asBuildIndex;
    pendingFile_ = path;
}

const std::string& Engine::currentSceneName() const { return currentName_; }

// The smaller ratio lets the whole reference area fit: a screen of twice the reference width but
// the same height gets scale 1, not 2.
float Engine::canvasScale() const { return std::min(screen_.x / kReferenceWidth, screen_.y / kReferenceHeight); }

// A negative stored value, or none, means the player has not chosen, so the system's wish holds; 0
// turns reduced motion off whatever the system says.
bool Engine::reducedMotion() const {
    const int choice = services_.store->GetInt(kReducedMotionKey, -1);
    return choice < 0 ? systemReducedMotion_ : choice != 0;
}

// The canvas has its origin mid-screen: on 800 by 600 at scale 2, screen point (500, 300) becomes
// ((500 - 400) / 2, 0) = (50, 0). CanvasToScreen is the exact reverse.
Vec2 Engine::ScreenToCanvas(Vec2 s) const { return (s - screen_ * 0.5f) / canvasScale(); }

Vec2 Engine::CanvasToScreen(Vec2 c) const { return c * canvasScale() + screen_ * 0.5f; }

SceneObject& Engine::CreateObject(const std::string& name, SceneObject* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, name));
    SceneObject& o = *objects_.back();
    o.creationOrder = nextCreationOrder_++;
    o.sceneSerial = sceneSerial_;
    if (parent) o.SetParent(parent, false);
    return o;
}

// The object owns the script and scripts_ only points at it. During a build, waking is left to
// BuildThenWake; on an inactive object it waits for OnActivated.
void Engine::AddScript(SceneObject& o, std::unique_ptr<Script> s) {
    Script* raw = s.get();
    o.Attach(std::move(s));
    scripts_.push_back(raw);
    if (!loading_ && o.activeInHierarchy()) Awake(*raw);
}

void Engine::Awake(Script& s) {
    if (s.awoken_) return;
    // Set before the call, so an Awake that leads back here, say by activating its own object,
    // does not run twice.
    s.awoken_ = true;
    s.Awake();
}

void Engine::OnActivated(SceneObject& o) {
    if (loading_) return;
    std::vector<SceneObject*> subtree;
    CollectSubtree(&o, subtree);
    // Gathered first and woken afterwards, because an Awake may add scripts and so move scripts_
    // under the loop.
    std::vector<Script*> toWake;
    for (Script* s : scripts_)
        if (!s->awoken_ && std::find(subtree.begin(), subtree.end(), s->object()) != subtree.end() &&
            s->object()->activeInHierarchy())
            toWake.push_back(s);
    for (Script* s : toWake) Awake(*s);
}

void Engine::CollectSubtree(SceneObject* o, std::vector<SceneObject*>& out) const {
    out.push_back(o);
    for (SceneObject* c : o->children()) CollectSubtree(c, out);
}

// Marking the subtree hides it from Find and the script loops at once, while pointers to it stay
// valid until DeletePending. Only the top object is queued, as DeleteObject gathers the subtree
// again; a second call does nothing.
void Engine::Destroy(SceneObject* o) {
    if (!o || o->destroyed_) return;
    std::vector<SceneObject*> subtree;
    CollectSubtree(o, subtree);
    for (SceneObject* s : subtree) {
        s->MarkDestroyed();
        for (Script* sc : s->GetAll<Script>()) routines_.StopAll(sc);
    }
    ComponentsChanged();
    pendingDelete_.push_back(o);
}

void Engine::DontDestroyOnLoad(SceneObject* o) {
    if (!o) return;
    // Kept alive as a root, as a whole subtree.
    if (o->parent()) o->SetParent(nullptr, true);
    std::vector<SceneObject*> subtree;
    CollectSubtree(o, subtree);
    for (SceneObject* s : subtree) s->keepAlive = true;
}

// Keeps one script per concrete type. The first to ask is registered and survives scene loads;
// another of the same type has its object destroyed and gets false, so its caller should stop
// there. The registered script may ask again and is published again through its first callback.
bool Engine::KeepForRun(Script& s, std::function<void(bool kept)> publish) {
    auto [it, first] = keptForRun_.try_emplace(std::type_index(typeid(s)), KeptService{&s, std::move(publish)});
    if (!first && it->second.script != &s) {
        Destroy(s.object());
        return false;
    }
    if (it->second.publish) it->second.publish(true);
    DontDestroyOnLoad(s.object());
    return true;
}

void Engine::ForgetKept(Script* s) {
    auto it = keptForRun_.find(std::type_index(typeid(*s)));
    // A rejected duplicate also passes through here when deleted, and must not unregister the
    // script that was kept.
    if (it == keptForRun_.end() || it->second.script != s) return;
    if (it->second.publish) it->second.publish(false);
    keptForRun_.erase(it);
}

// Overlays are added after the scene and so lie over it, the last one topmost. Back and input go
// through them in the opposite order.
DrawList Engine::BuildDrawList() const {
    DrawList list = SceneDrawList(*this);
    for (const auto& o : overlays_) o->Draw(list);
    return list;
}

bool Engine::OverlayTakesBack() {
    for (auto it = overlays_.rbegin(); it != overlays_.rend(); ++it)
        if ((*it)->Back()) return true;
    return false;
}

// Takes the subtree out of whatever still points at it, then frees it. scriptsRemoved_ tells a
// running script loop that its copied pointers may be stale.
void Engine::DeleteObject(SceneObject* o) {
    std::vector<SceneObject*> subtree;
    CollectSubtree(o, subtree);
    o->SetParent(nullptr, false);
    for (SceneObject* s : subtree) {
        s->MarkDestroyed();
        for (Script* sc : s->GetAll<Script>()) {
            routines_.StopAll(sc);
            ForgetKept(sc);
            std::erase(scripts_, sc);
            ++scriptsRemoved_;
        }
        events_.Forget(s);
        physics_.ForgetObject(s);
    }
    loader_->Forget(subtree);
    ComponentsChanged();
    // Children go first so no parent pointer dangles.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        SceneObject* s = *it;
        // The subtree lists parents before children, so going backwards has already freed these
        // children and the pointers must not be used.
        s->children_.clear();
        std::erase_if(objects_, [s](const std::unique_ptr<SceneObject>& p) { return p.get() == s; });
    }
}

void Engine::DeletePending() {
    if (pendingDelete_.empty()) return;
    routines_.Step(routines_.now());  // sweeps stopped routines before their scripts go
    // Moved out first, so whatever is queued while these are deleted waits for the next call. An
    // entry already freed with another's subtree is skipped by comparing addresses, without
    // following the pointer.
    auto pending = std::move(pendingDelete_);
    pendingDelete_.clear();
    for (SceneObject* o : pending)
        if (std::any_of(objects_.begin(), objects_.end(), [o](auto& p) { return p.get() == o; })) DeleteObject(o);
}

// Inactive objects are not found, nor are those under an inactive parent. Among equal names the
// oldest object wins.
SceneObject* Engine::Find(const std::string& name) const {
    for (auto& o : objects_)
        if (!o->destroyed_ && o->name == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

SceneObject* Engine::FindWithTag(const std::string& tag) const {
    for (auto& o : objects_)
        if (!o->destroyed_ && o->tag == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<SceneObject*> Engine::FindAllWithTag(const std::string& tag) const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (!o->destroyed_ && o->tag == tag && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

SceneObject* Engine::Instantiate(SceneObject* templ, Vec3 worldPosition) {
    if (!templ) return nullptr;
    SceneObject* copy = nullptr;
    BuildThenWake([&] { copy = loader_->Instantiate(*templ, worldPosition); });
    return copy;
}

// Runs build with waking held back, then wakes the scripts it appended: with 10 scripts before and
// 13 after, those at 10 to 12. build must not remove scripts, or firstNew would point at the wrong
// place.
void Engine::BuildThenWake(const std::function<void()>& build) {
    const size_t firstNew = scripts_.size();
    loading_ = true;
    try {
        build();
    } catch (...) {
        // Left set, this flag would keep scripts added later from waking.
        loading_ = false;
        throw;
    }
    loading_ = false;
    // Creation steps run once every new object exists, in file order.
    std::vector<Script*> created(scripts_.begin() + static_cast<long>(firstNew), scripts_.end());
    for (Script* s : created)
        if (!s->object()->destroyed() && s->object()->activeInHierarchy()) Awake(*s);
}

// Goes depth first, parent before children, and skips everything below an inactive or destroyed
// object. The child list is copied so fn may change it during the walk.
void Engine::VisitDrawOrder(const std::function<void(SceneObject&)>& fn) const {
    std::function<void(SceneObject&)> visit = [&](SceneObject& o) {
        if (o.destroyed_ || !o.active_) return;
        fn(o);
        for (SceneObject* c : std::vector<SceneObject*>(o.children_)) visit(*c);
    };
    for (auto& o : objects_)
        if (!o->parent_) visit(*o);
}

void Engine::ApplyPendingLoad() {
    int index = *pendingLoad_;
    std::optional<std::string> file = pendingFile_;
    // Cleared before the load, so a LoadScene called from an Awake below stays pending for the
    // next frame instead of being wiped.
    pendingLoad_.reset();
    pendingFile_.reset();

    std::vector<SceneObject*> old;
    for (auto& o : objects_)
        if (!o->parent_ && !o->keepAlive) old.push_back(o.get());
    for (SceneObject* o : old) Destroy(o);
    DeletePending();
    events_.Reset();
    input_.LiftAll();

    ++sceneSerial_;
    currentIndex_ = index;
    // Stays null when a file was given, and is then not read. Otherwise, with 12 listed scenes,
    // index 13 means unlisted_[1].
    const SceneEntry* entry = nullptr;
    if (!file)
        entry =
            index < static_cast<int>(sceneList_.size()) ? &sceneList_[index] : &unlisted_[index - sceneList_.size()];
    currentName_ = file ? *file : entry->name;
    BuildThenWake([&] { loader_->Load(file ? *file : entry->file); });
    firstFrameOfScene_ = true;
    // Time left over from the old scene must not buy the new one extra fixed steps.
    fixedAccumulator_ = 0;
}

// Works on a copy, as a callback may add or remove scripts; the search comes before the pointer is
// followed. Scripts that have not started yet are not told.
void Engine::ApplicationPaused(bool paused) {
    for (Script* s : std::vector<Script*>(scripts_)) {
        if (std::find(scripts_.begin(), scripts_.end(), s) == scripts_.end()) continue;
        if (s->awoken_ && s->started_ && s->enabled && !s->object()->destroyed() && s->object()->activeInHierarchy())
            s->OnApplicationPause(paused);
    }
}

// The order below is what scripts rely on. timeScale slows routines, fixed steps and animation,
// but ads and audio get unscaled time and go on during a pause. At scale 0 Update still runs, with
// a deltaTime of 0.
void Engine::Frame(float dt) {
    if (headless_) http().AwaitReplies();
    time_.unscaledDeltaTime = dt;
    time_.deltaTime = dt * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += dt;
    routines_.SetNow(time_.time);

    // 1. Scene load asked for in the previous frame.
    if (pendingLoad_) ApplyPendingLoad();
    for (Canvas* c : AllComponents<Canvas>()) c->UpdateScale(screen_);
    // SDK and web callbacks arrive between frames.
    ads().Pump(time_.unscaledDeltaTime);
    analytics().Pump();
    http().Pump();

    // 2. Scene start.
    ForEachRunnableScript([](Script& s) {
        if (s.started_) return;
        s.started_ = true;
        s.Start();
    });

    // 3. Fixed steps; a scene's first frame always takes one, so contacts
    // present at the start are reported before any per-frame check.
    fixedAccumulator_ += time_.deltaTime;
    if (firstFrameOfScene_ && fixedAccumulator_ < Time::fixedDeltaTime) fixedAccumulator_ = Time::fixedDeltaTime;
    firstFrameOfScene_ = false;
    // The small tolerance keeps rounding from putting off a step that is due. With a step of 0.02
    // and 0.05 gathered, two steps run and 0.01 carries over.
    while (fixedAccumulator_ >= Time::fixedDeltaTime - 1e-6f) {
        fixedAccumulator_ -= Time::fixedDeltaTime;
        ForEachRunnableScript([](Script& s) {
            // A script made during the Start loop is awake but not started, so it gets no step
            // before its own Start in the next frame.
            if (s.started_) s.FixedUpdate();
        });
        physics_.Step(Time::fixedDeltaTime);
    }
    // The tolerance can leave a tiny negative rest, which is dropped here.
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;

    // 4. Input.
    std::vector<RawInput> events = std::move(queuedInput_);
    // A moved-from vector has no promised content, hence the clear. Input queued from here on
    // belongs to the next frame.
    queuedInput_.clear();
    // An overlay on screen (an ad) keeps the input it covers, the topmost first.
    for (auto it = overlays_.rbegin(); it != overlays_.rend(); ++it) (*it)->FilterInput(events);
    input_.BeginFrame(events);
    events_.Process(events);

    // 5. Per-frame steps, in creation order.
    ForEachRunnableScript([](Script& s) {
        if (s.started_) s.Update();
    });

    // 6. Delayed routines.
    routines_.Step(time_.time);

    // 7. Animation.
    for (Animator* a : AllComponents<Animator>())
        if (a->object()->activeInHierarchy()) a->Tick(time_.deltaTime);

    SyncAudio(time_.unscaledDeltaTime);
    // Done near the end, so objects destroyed by this frame's steps remain valid memory for the
    // steps after them.
    DeletePending();
    ++time_.frameCount;
}

// Runs step on scripts that are awake, enabled and active. The copy lives in a member to reuse its
// memory, so a step must not start another such loop: both would share frameScripts_.
template <class Step>
void Engine::ForEachRunnableScript(const Step& step) {
    // The scripts as they were when the loop began: those made during it wait for the next.
    frameScripts_.assign(scripts_.begin(), scripts_.end());
    const uint64_t removedBefore = scriptsRemoved_;
    for (Script* s : frameScripts_) {
        // The search is needed only once something has been removed during this loop, and it must
        // come before s is followed, which may have been freed.
        if (scriptsRemoved_ != removedBefore && std::find(scripts_.begin(), scripts_.end(), s) == scripts_.end())
            continue;
        if (s->awoken_ && s->enabled && !s->object()->destroyed() && s->object()->activeInHierarchy()) step(*s);
    }
}

// A source gets its one playOnAwake chance in the first frame it is found active, whether or not
// it then plays. A negative channel means there is nothing in the device to update.
void Engine::SyncAudio(float dt) {
    for (AudioSource* a : AllComponents<AudioSource>()) {
        if (!a->awakeHandled && a->object()->activeInHierarchy()) {
            a->awakeHandled = true;
            if (a->playOnAwake) a->Play();
        }
        if (a->channel >= 0) audio().Update(a->channel, *a);
    }
    audio().Tick(dt);
}

}  // namespace googly
