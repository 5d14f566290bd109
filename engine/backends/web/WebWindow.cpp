#include "engine/backends/web/WebWindow.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/Engine.h"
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

WebCanvas::WebCanvas(RendererOptions options) {
    StartSdlVideo();
    emscripten_get_element_css_size("#canvas", &cssW_, &cssH_);
    const int w = std::max(1, static_cast<int>(cssW_)), h = std::max(1, static_cast<int>(cssH_));
    // A 2D renderer draws no depth; without a depth buffer the browser makes
    // the canvas's context in half the time.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    // A GL window from the start: the renderer would otherwise make the window again.
    SDL_Window* window = SDL_CreateWindow("Googly", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_OPENGL);
    if (!window) throw std::runtime_error(std::string("cannot use the canvas: ") + SDL_GetError());
    window_ = window;
    sdl_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!sdl_) sdl_ = SDL_CreateRenderer(window, -1, 0);
    if (!sdl_) throw std::runtime_error(std::string("cannot draw on the canvas: ") + SDL_GetError());
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdl_, &info) == 0) GlobalLog().Debug(std::string("canvas renderer: ") + info.name);
    renderer_ = std::make_unique<SdlRenderer>(sdl_, std::move(options));
}

// Whatever was not handed to a window, closed in the window's order.
WebCanvas::~WebCanvas() { CloseWindowParts(renderer_, sdl_, window_); }

WebWindow::WebWindow(Engine& engine, std::unique_ptr<WebCanvas> canvas, std::string backScene)
    : WindowCore(engine, std::move(backScene)), cssW_(canvas->cssW_), cssH_(canvas->cssH_) {
    TakeWindow(std::exchange(canvas->window_, nullptr));
    TakeRenderer(std::exchange(canvas->sdl_, nullptr), std::move(canvas->renderer_));
    motion_.Start();
    last_ = emscripten_get_now();
}

// The page lays the canvas out (full screen, turning with the phone); the
// drawing buffer follows at the screen's pixel density.
void WebWindow::FollowCanvasSize() {
    double w = 0, h = 0;
    emscripten_get_element_css_size("#canvas", &w, &h);
    if (w < 1 || h < 1 || (w == cssW_ && h == cssH_)) return;
    cssW_ = w, cssH_ = h;
    SDL_SetWindowSize(window(), static_cast<int>(w), static_cast<int>(h));
    UpdateSizes();
}

Vec2 WebWindow::ScreenToPage(Vec2 screen) const {
    const int w = drawableWidth(), h = drawableHeight();
    if (w <= 0 || h <= 0) return screen;
    return {static_cast<float>(screen.x * cssW_ / w), static_cast<float>((h - screen.y) * cssH_ / h)};
}

void WebWindow::HandleEvent(const SDL_Event& e) {
    if (e.type == SDL_FINGERDOWN) ++fingerDowns_;
    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.which != SDL_TOUCH_MOUSEID) ++mouseDowns_;
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED))
        UpdateSizes();
    // A page cannot quit, and the browser has its own full screen and screenshots:
    // what Handle leaves to the window is nothing here.
    Handle(e);
}

// A canvas left alone keeps showing its last picture, so an unchanged frame
// costs no WebGL work at all.
void WebWindow::Present() {
    // Until the first picture is up the player sees only the loading screen:
    // its art comes drafted, and the next frames draw it sharp.
    DraftArt(presents_ == 0);
    if (!DrawIfChanged()) return;
    Show();
    if (++presents_ == 1) googly_mark_first_frame();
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
    if (!away) ForgetPicture();
    engine().ApplicationPaused(away);
}

void WebWindow::Tick() {
    FollowCanvasSize();
    SDL_Event e;
    bool events = false;
    while (SDL_PollEvent(&e)) HandleEvent(e), events = true;
    Vec3 g;
    if (motion_.Take(g)) {
        motionSeen_ = true;
        engine().QueueInput({RawInput::Kind::Acceleration, 0, {}, g});
    }
    const double now = emscripten_get_now();
    // A hidden tab gets no frames; it resumes where it was rather than racing.
    const int steps = Step((now - last_) / 1000.0);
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
