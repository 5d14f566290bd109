// The game in a browser: the page's canvas, browser storage, fetch.
#include <SDL.h>
#include <emscripten.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSettings.h"
#include "app/web/PageQuery.h"
#include "engine/Engine.h"
#include "engine/backends/sdl/LateAudio.h"
#include "engine/backends/sdl/SdlAudio.h"
#include "engine/backends/web/WebServices.h"
#include "engine/backends/web/WebWindow.h"
#include "engine/core/Log.h"
#include "engine/driver/InputDriver.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/store/JsonFileStore.h"
#include "engine/ui/Ui.h"
#include "game/core/MenuScene.h"
#include "game/core/PrefKeys.h"
#include "game/core/ScreenWords.h"

using namespace googly;

namespace {

constexpr const char* kAssets = "/assets";
// Also in app/web/storage.js, which mounts it before the game starts.
constexpr const char* kSaved = "/saved";
constexpr int kAudioOnFrame = 10;

// clang-format off
// The page's query string, e.g. "?scene=9&set=ads.banner=not-ready".
EM_JS(char*, googly_query, (), {
    return stringToNewUTF8(window.location.search || "");
});
// Set by the test page only: every setting and scene, as on the command line.
EM_JS(int, googly_debug_page, (), {
    return Module.googlyDebugPage ? 1 : 0;
});
// The system's wish for less motion: told now and whenever the player changes it.
EM_JS(void, googly_watch_reduced_motion, (), {
    const query = window.matchMedia('(prefers-reduced-motion: reduce)');
    const tell = () => Module._googly_set_reduced_motion(query.matches ? 1 : 0);
    query.addEventListener('change', tell);
    tell();
});
EM_JS(void, googly_page_state, (const char* state), {
    if (Module.onGooglyState) Module.onGooglyState(UTF8ToString(state));
});
// The words on screen, a JSON list, for the page's live region.
EM_JS(void, googly_page_spoken, (const char* words), {
    if (Module.onGooglySpoken) Module.onGooglySpoken(UTF8ToString(words));
});
// clang-format on

struct Game {
    std::unique_ptr<WebCanvas> canvas;  // made while the saved progress is read back; then the window's
    std::unique_ptr<Engine> engine;
    std::unique_ptr<WebWindow> window;
    bool failed = false;
    bool away = false;      // asked by the page before the window was there
    int presentsTold = -1;  // the frame drawn when the page was last told the words
    std::vector<std::string> wordsTold;
};
Game game;

// The words can change only with the picture: looked at once a drawn frame.
void TellWords() {
    if (game.window->presents() == game.presentsTold) return;
    game.presentsTold = game.window->presents();
    std::vector<std::string> words = ScreenWords(*game.engine);
    if (words == game.wordsTold) return;
    game.wordsTold = std::move(words);
    googly_page_spoken(Json(game.wordsTold).dump().c_str());
}

void Start() {
    char* raw = googly_query();
    const std::string search = raw;
    std::free(raw);
    const bool debugPage = googly_debug_page() != 0;
    PageQuery query = ReadPageQuery(search, debugPage);
    EngineServices s;
    // The clock is asked of the server that served the page, wherever it is hosted.
    s.settings = GameSettings(kAssets, query.settings, {{"time.url", "time"}});
    s.store = OpenBrowserStore(std::string(kSaved) + "/prefs.json");
    const int levelAt = s.store->GetInt(prefs::kLevelAt, 2);
    s.http = MakeFetchHttpClient(TimeServiceLimits(*s.settings));
    s.web = std::make_unique<BrowserWeb>();
    s.analytics = std::make_unique<LocalAnalyticsSdk>(std::string(kSaved) + "/activations.jsonl");
    // Opening the page's audio and reading the music cost time: the level shows
    // first. The browser lets sound play only after a touch anyway.
    if (query.sound.value_or(true))
        s.audio = std::make_unique<LateAudioDevice>([] { return MixerAudioDevice::Open(kAssets); }, kAudioOnFrame);
    game.engine = std::make_unique<Engine>(kAssets, std::move(s));
    googly_watch_reduced_motion();
    game.window = std::make_unique<WebWindow>(*game.engine, std::move(game.canvas), kMenuScene);
    if (game.away) game.window->SetAway(true);

    const int start = PageStartScene(query.scene, game.engine->sceneList(), levelAt, debugPage, query.warnings);
    for (const std::string& w : query.warnings) std::cerr << "googly: " << w << std::endl;
    game.engine->LoadScene(start);
}

// Runs a step of the game; a failure stops it and tells the page.
template <class Step>
void Guarded(Step step) {
    if (game.failed) return;
    try {
        step();
    } catch (const std::exception& e) {
        game.failed = true;
        std::cerr << "googly: " << e.what() << std::endl;
        googly_page_state(("{\"error\":" + Json(std::string(e.what())).dump() + "}").c_str());
        emscripten_cancel_main_loop();
    }
}

// The saved progress has to be read back from IndexedDB first.
void StartWhenStored() {
    if (game.engine || !BrowserStorageReady()) return;
    Start();
    game.window->Tick();
    TellWords();
}

void Loop() {
    Guarded([] {
        if (game.engine) {
            game.window->Tick();
            TellWords();
        } else {
            StartWhenStored();
        }
    });
}

}  // namespace

// For the page and its tests: what the game is showing and has saved.
extern "C" EMSCRIPTEN_KEEPALIVE const char* googly_state() {
    static std::string text;
    Json j = Json::object();
    j["storageReady"] = BrowserStorageReady();
    j["storageFlushes"] = BrowserStorageFlushes();
    if (game.engine) {
        Engine& e = *game.engine;
        j["scene"] = e.currentSceneName();
        j["buildIndex"] = e.currentBuildIndex();
        j["frames"] = e.framesRun();
        j["touches"] = e.input().touchCount();
        const Vec3 g = e.input().acceleration();
        j["acceleration"] = {g.x, g.y, g.z};
        j["drawable"] = {game.window->drawableWidth(), game.window->drawableHeight()};
        j["fingerDowns"] = game.window->fingerDowns();
        j["mouseDowns"] = game.window->mouseDowns();
        j["motionSeen"] = game.window->motionSeen();
        j["away"] = game.window->away();
        j["presents"] = game.window->presents();
        // The control a finger last pressed, so a test can press without letting go.
        const SceneObject* selected = e.events().currentSelected();
        j["selected"] = selected ? selected->name : "";
        j["audioMixes"] = game.window->audioMixes();
        j["reducedMotion"] = e.reducedMotion();
        j["audioPeak"] = game.window->audioPeak();
        // How tall the question's letters are on the page, in CSS pixels.
        if (const SceneObject* q = e.Find("Question"); q && q->Get<TextLabel>()) {
            const Vec2 base = game.window->ScreenToPage(e.CanvasToScreen({0, 0}));
            const Vec2 top = game.window->ScreenToPage(e.CanvasToScreen({0, q->Get<TextLabel>()->fontSize}));
            j["questionPx"] = (top - base).length();
        }
        j["saved"] = StoreJson(e.store());
    }
    text = j.dump();
    return text.c_str();
}

// Where a tap on the named object lands on the page, in CSS pixels; "null" when
// there is no such object.
extern "C" EMSCRIPTEN_KEEPALIVE const char* googly_point_of(const char* name) {
    static std::string text;
    text = "null";
    if (game.engine) try {
            const Vec2 p = game.window->ScreenToPage(InputDriver(*game.engine).ScreenPointOf(name));
            text = Json{{"x", p.x}, {"y", p.y}}.dump();
        } catch (const std::exception&) {
        }
    return text.c_str();
}

// The saved progress is back from IndexedDB (storage.js): the game need not wait for the next frame's loop.
extern "C" EMSCRIPTEN_KEEPALIVE void googly_storage_arrived() { Guarded(StartWhenStored); }

// The page tells the game when the player cannot see it: a hidden tab, or a
// phone held upright behind the "turn your phone" screen.
extern "C" EMSCRIPTEN_KEEPALIVE void googly_set_away(int away) {
    game.away = away != 0;
    if (game.window) game.window->SetAway(game.away);
}

// The page tells the game the system's wish for less motion as it changes.
extern "C" EMSCRIPTEN_KEEPALIVE void googly_set_reduced_motion(int reduce) {
    if (game.engine) game.engine->SetSystemReducedMotion(reduce != 0);
}

int main() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "googly: cannot start SDL: " << SDL_GetError() << std::endl;
        return 1;
    }
    MountBrowserStorage(kSaved);
    emscripten_set_main_loop(Loop, 0, 0);
    // The canvas needs nothing saved: it is made while IndexedDB answers.
    Guarded([] {
        RendererOptions ro;
        ro.artDir = std::string(kAssets) + "/art";
        ro.fontDirs = {"/fonts"};
        ro.unhintedText = true;  // the page caps the density at two pixels to the point
        game.canvas = std::make_unique<WebCanvas>(std::move(ro));
    });
    // Usually read back while the code compiled: then the first frame need not wait for the loop's.
    Guarded(StartWhenStored);
    return 0;
}
