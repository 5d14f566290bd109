#include "app/WindowRun.h"

#include <SDL.h>

#include <iostream>

#include "app/GameServices.h"
#include "app/PlayRun.h"
#include "app/Screenshot.h"
#include "engine/backends/sdl/LateAudio.h"
#include "engine/backends/sdl/SdlAudio.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "engine/driver/InputDriver.h"
#include "engine/store/PreferenceStore.h"
#include "game/core/MenuScene.h"

namespace googly {

namespace {

struct WindowClosed {};

struct SdlSession {
    SdlSession() {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            throw std::runtime_error(std::string("cannot open a window (") + SDL_GetError() +
                                     "); --headless runs without one");
        // With no display SDL falls back to drawing nowhere; a game nobody can see is no run,
        // unless that driver was asked for by name.
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
            SDL_Quit();
            throw std::runtime_error("no display to open a window on (is DISPLAY set?); --headless runs without one");
        }
    }
    ~SdlSession() { SDL_Quit(); }
};

}  // namespace

int RunWindow(const Options& options, const std::string& assetsDir) {
    SdlSession sdl;
    EngineServices services = MakeGameServices(options, assetsDir);
    services.audio = std::make_unique<LateAudioDevice>([assetsDir] { return MixerAudioDevice::Open(assetsDir); });
    Engine engine(assetsDir, std::move(services));

    WindowOptions wo;
    wo.dataDir = options.dataDir ? *options.dataDir : DefaultDataDir();
    wo.renderer = GameRendererOptions(assetsDir);
    wo.sizeGiven = options.sizeGiven;
    wo.width = options.width;
    wo.height = options.height;
    wo.renderDriver = engine.settings().Get("render.driver", "auto");
    wo.vsync = engine.settings().Get("render.vsync", "true") != "false";
    wo.backScene = kMenuScene;
    // A window given a frame count and nothing to play is a timed run.
    if (options.framesGiven && !options.inputFile && !options.playSolution) wo.benchFrames = options.frames;
    GlobalLog().Debug("engine ready " + std::to_string(SDL_GetTicks64()) + " ms after SDL started");
    GameWindow window(engine, wo);
    GlobalLog().Debug("window open " + std::to_string(SDL_GetTicks64()) + " ms after SDL started");

    const int start = StartScene(engine, options);
    if (options.inputFile || options.playSolution) {
        // Input words play in the window for all to see, then the player takes over.
        InputDriver driver(engine);
        driver.afterFrame = [&window] {
            if (!window.ShowDrivenFrame()) throw WindowClosed{};
        };
        try {
            PlayRun(engine, options, driver, start);
        } catch (const WindowClosed&) {
        }
    } else {
        engine.LoadScene(start);
    }
    if (!window.closed()) window.Run();
    if (options.printState) std::cout << StateJson(engine).dump() << std::endl;
    return 0;
}

}  // namespace googly
