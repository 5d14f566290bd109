// The game in a browser: the page's canvas, browser storage, fetch.
#include <SDL.h>
#include <emscripten.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/Engine.h"
#include "engine/backends/sdl/SdlAudio.h"
#include "engine/backends/web/WebServices.h"
#include "engine/backends/web/WebWindow.h"
#include "engine/core/Log.h"
#include "engine/driver/InputDriver.h"
#include "engine/sdk/AnalyticsSdk.h"

using namespace googly;

namespace {

constexpr const char* kAssets = "/assets";
constexpr const char* kSaved = "/saved";

// clang-format off
// The page's query string, e.g. "?scene=9&set=ads.banner=not-ready".
EM_JS(char*, googly_query, (), {
    return stringToNewUTF8(window.location.search || "");
});
EM_JS(void, googly_page_state, (const char* state), {
    if (Module.onGooglyState) Module.onGooglyState(UTF8ToString(state));
});
// clang-format on

struct Query {
    std::string scene;
    std::vector<std::string> settings;
    bool sound = true;
};

std::string Decode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') out += ' ';
        else if (s[i] == '%' && i + 2 < s.size()) {
            out += static_cast<char>(std::strtol(s.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else out += s[i];
    }
    return out;
}

Query ReadQuery() {
    char* raw = googly_query();
    std::string q = raw;
    std::free(raw);
    Query out;
    if (!q.empty() && q[0] == '?') q.erase(0, 1);
    std::stringstream parts(q);
    std::string part;
    while (std::getline(parts, part, '&')) {
        const size_t eq = part.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = Decode(part.substr(0, eq)), value = Decode(part.substr(eq + 1));
        if (key == "scene") out.scene = value;
        else if (key == "set") out.settings.push_back(value);
        else if (key == "sound") out.sound = value != "off";
    }
    return out;
}

struct Game {
    std::unique_ptr<Engine> engine;
    std::unique_ptr<WebWindow> window;
    bool failed = false;
};
Game game;

void Start() {
    const Query query = ReadQuery();
    EngineServices s;
    s.settings = std::make_unique<Settings>();
    s.settings->LoadFile(std::string(kAssets) + "/settings.json");
    // The clock is asked of the server that served the page, wherever it is hosted.
    s.settings->Set("time.url", "time");
    for (const std::string& kv : query.settings) s.settings->SetFromAssignment(kv);
    s.store = OpenBrowserStore(std::string(kSaved) + "/prefs.json");
    s.http = MakeFetchHttpClient(s.settings->GetFloat("time.connect_seconds", 5) +
                                 s.settings->GetFloat("time.read_seconds", 5));
    s.web = std::make_unique<BrowserWeb>();
    s.analytics = std::make_unique<LocalAnalyticsSdk>(std::string(kSaved) + "/activations.jsonl");
    if (query.sound) s.audio = MixerAudioDevice::Open();
    game.engine = std::make_unique<Engine>(kAssets, std::move(s));

    RendererOptions ro;
    ro.artDir = std::string(kAssets) + "/art";
    ro.fontDirs = {"/fonts"};
    game.window = std::make_unique<WebWindow>(*game.engine, ro);

    int start = 0;
    if (!query.scene.empty()) {
        char* end = nullptr;
        const long n = std::strtol(query.scene.c_str(), &end, 10);
        start = *end == '\0' ? static_cast<int>(n) : game.engine->BuildIndexOf(query.scene);
        if (start < 0 || start >= static_cast<int>(game.engine->sceneList().size())) {
            GlobalLog().Error("no scene '" + query.scene + "'; starting at the splash");
            start = 0;
        }
    }
    game.engine->LoadScene(start);
}

void Loop() {
    if (game.failed) return;
    try {
        if (!game.engine) {
            // The saved progress has to be read back from IndexedDB first.
            if (!BrowserStorageReady()) return;
            Start();
        }
        game.window->Tick();
    } catch (const std::exception& e) {
        game.failed = true;
        std::cerr << "googly: " << e.what() << std::endl;
        googly_page_state(("{\"error\":" + Json(std::string(e.what())).dump() + "}").c_str());
        emscripten_cancel_main_loop();
    }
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
        Json saved = Json::object();
        for (const auto& [k, v] : e.store().All()) {
            if (const int* i = std::get_if<int>(&v)) saved[k] = *i;
            else saved[k] = std::get<std::string>(v);
        }
        j["saved"] = saved;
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

int main() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "googly: cannot start SDL: " << SDL_GetError() << std::endl;
        return 1;
    }
    MountBrowserStorage(kSaved);
    emscripten_set_main_loop(Loop, 0, 0);
    return 0;
}
