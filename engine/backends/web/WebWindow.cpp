#include "engine/backends/web/WebWindow.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "engine/core/Log.h"

namespace googly {

namespace {

// clang-format off
// The browser's audio context stops asking for samples while suspended, so the
// mixer's callback stops with the output.
EM_JS(void, googly_audio_suspend, (int suspended), {
    const ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (!ctx) return;
    if (suspended) ctx.suspend().catch(() => {});
    else ctx.resume().catch(() => {});
});
// When the player first sees the game, for the page's tests: ms after navigation.
EM_JS(void, googly_mark_first_frame, (), { performance.mark('googly-first-frame'); });
// clang-format on

int audioMixes = 0;
int audioPeak = 0;  // the loudest sample mixed so far
void CountMix(void*, Uint8* stream, int len) {
    ++audioMixes;
    const auto* s = reinterpret_cast<const int16_t*>(stream);
    for (int i = 0; i < len / 2; ++i) audioPeak = std::max(audioPeak, std::abs(static_cast<int>(s[i])));
}

bool AudioOpen() {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    return Mix_QuerySpec(&rate, &format, &channels) != 0;
}

}  // namespace

WebWindow::WebWindow(Engine& engine, RendererOptions options) : engine_(engine) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot start SDL: ") + SDL_GetError());
    // Fingers stay fingers: the mapper gives each its own pointer.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    emscripten_get_element_css_size("#canvas", &cssW_, &cssH_);
    const int w = std::max(1, static_cast<int>(cssW_)), h = std::max(1, static_cast<int>(cssH_));
    // A GL window from the start: the renderer would otherwise make the window again.
    window_ = SDL_CreateWindow("Googly", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_OPENGL);
    if (!window_) throw std::runtime_error(std::string("cannot use the canvas: ") + SDL_GetError());
    sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, 0);
    if (!sdl_) throw std::runtime_error(std::string("cannot draw on the canvas: ") + SDL_GetError());
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdl_, &info) == 0) GlobalLog().Debug(std::string("canvas renderer: ") + info.name);
    renderer_ = std::make_unique<SdlRenderer>(sdl_, std::move(options));
    motion_.Start();
    UpdateSizes();
    last_ = emscripten_get_now();
}

WebWindow::~WebWindow() {
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
}

// The page lays the canvas out (full screen, turning with the phone); the
// drawing buffer follows at the screen's pixel density.
void WebWindow::FollowCanvasSize() {
    double w = 0, h = 0;
    emscripten_get_element_css_size("#canvas", &w, &h);
    if (w < 1 || h < 1 || (w == cssW_ && h == cssH_)) return;
    cssW_ = w, cssH_ = h;
    SDL_SetWindowSize(window_, static_cast<int>(w), static_cast<int>(h));
    UpdateSizes();
}

void WebWindow::UpdateSizes() { FollowWindowSize(window_, sdl_, mapper_, engine_, drawW_, drawH_); }

Vec2 WebWindow::ScreenToPage(Vec2 screen) const {
    if (drawW_ <= 0 || drawH_ <= 0) return screen;
    return {static_cast<float>(screen.x * cssW_ / drawW_), static_cast<float>((drawH_ - screen.y) * cssH_ / drawH_)};
}

void WebWindow::HandleEvent(const SDL_Event& e) {
    if (e.type == SDL_FINGERDOWN) ++fingerDowns_;
    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.which != SDL_TOUCH_MOUSEID) ++mouseDowns_;
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED))
        UpdateSizes();
    if (helpDismiss_.Swallows(e, engine_)) return;
    std::vector<RawInput> raw;
    const WindowAction action = mapper_.Handle(e, raw);
    for (const RawInput& r : raw) engine_.QueueInput(r);
    switch (action) {
        case WindowAction::Back:
            if (BackClosesOverlay(engine_)) break;
            if (engine_.currentSceneName() != "MainMenu" && engine_.BuildIndexOf("MainMenu") >= 0)
                engine_.LoadScene("MainMenu");
            break;
        case WindowAction::ToggleHelp: engine_.ToggleHelpOverlay(); break;
        // A page cannot quit, and the browser has its own full screen and screenshots.
        default: break;
    }
}

// A canvas left alone keeps showing its last picture, so an unchanged frame
// costs no WebGL work at all.
void WebWindow::Present() {
    DrawList picture = WindowPicture(engine_, mapper_);
    if (!shown_.Changes(picture, drawW_, drawH_)) return;
    renderer_->DrawFrame(shown_.list(), drawW_, drawH_);
    SDL_RenderPresent(sdl_);
    if (++presents_ == 1) googly_mark_first_frame();
    if (renderer_->drewStandIns()) shown_.Forget();
    renderer_->EndFrame();
}

int WebWindow::audioMixes() const { return googly::audioMixes; }
int WebWindow::audioPeak() const { return googly::audioPeak; }

// A hidden tab or an upright phone: nothing runs, nothing sounds, and the game
// picks up where it was, without racing through the time it was away.
void WebWindow::SetAway(bool away) {
    if (away == away_) return;
    away_ = away;
    if (AudioOpen()) {
        if (away) Mix_Pause(-1);
        else Mix_Resume(-1);
    }
    googly_audio_suspend(away);
    if (away) emscripten_pause_main_loop();
    else emscripten_resume_main_loop();
    last_ = emscripten_get_now();
    // Back from away, the page may have let the canvas go.
    if (!away) shown_.Forget();
    engine_.ApplicationPaused(away);
}

void WebWindow::Tick() {
    FollowCanvasSize();
    SDL_Event e;
    bool events = false;
    while (SDL_PollEvent(&e)) HandleEvent(e), events = true;
    Vec3 g;
    if (motion_.Take(g)) {
        motionSeen_ = true;
        engine_.QueueInput({RawInput::Kind::Acceleration, 0, {}, g});
    }
    const double now = emscripten_get_now();
    // A hidden tab gets no frames; it resumes where it was rather than racing.
    const int steps = clock_.Advance((now - last_) / 1000.0, engine_, mapper_);
    last_ = now;
    // The sound opens a few frames in.
    if (!mixesCounted_ && AudioOpen()) {
        Mix_SetPostMix(&CountMix, nullptr);
        mixesCounted_ = true;
    }
    // The browser may call more often than logic steps come: only a step or an event can change the picture.
    if (steps > 0 || events) Present();
}

}  // namespace googly
