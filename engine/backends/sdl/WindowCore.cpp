/*
 * Keeps an SDL window and the engine in step: events go in as engine input or come back as actions
 * for the owner, and the engine's picture comes out as a drawn frame. Handle offers each event to
 * the help overlay first, then to the mapper, whose pointer input is queued on the engine.
 * DrawIfChanged builds the picture, with help and the pinned-finger marker on top, and Show
 * presents it. The window must be taken before the renderer, because taking the renderer measures
 * both.
 */
#include "engine/backends/sdl/WindowCore.h"

#include <SDL.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/Engine.h"

namespace googly {

namespace {

const Color kNavy{0.118f, 0.165f, 0.267f, 1};
const Color kCream{1.0f, 0.973f, 0.906f, 1};

// The help overlay's lines: how a desk stands in for touch and motion.
const std::vector<std::string>& HelpLines() {
    // Built on first use and kept, so the returned reference stays valid. The panel grows with the
    // number of lines, so one can be added here alone.
    static const std::vector<std::string> lines{
        "Mouse: your finger. Click to tap, hold, drag.",
        "Right-click: pin a second finger there (again: lift it).",
        "Pinch: pin a finger, then drag away from it or towards it.",
        "Mouse wheel: zoom.",
        "Arrow keys (hold): tilt the phone.",
        "S: shake the phone.",
        "Esc: back to the menu; in the menu, quit.",
        "F11: full screen.    F12: save a picture of the window.",
        "F1 or ?: this help.",
    };
    return lines;
}

// The overlay as draw commands on top of a frame; with a pinned finger, its marker.
DrawList HelpOverlay(bool shown, bool pinned, Vec2 pinnedCanvas) {
    DrawList list;
    if (pinned) {
        DrawCommand ring;
        ring.kind = DrawCommand::Kind::Line;
        ring.color = {0.776f, 0.157f, 0.157f, 0.85f};
        ring.width = 4;
        // 25 points make 24 segments: the last point falls on the first and closes the ring.
        for (int i = 0; i <= 24; ++i) {
            float a = 2 * kPi * i / 24;
            ring.points.push_back(pinnedCanvas + Vec2{std::cos(a) * 14, std::sin(a) * 14});
        }
        list.push_back(ring);
        list.push_back(RectCommand(pinnedCanvas, {6, 6}, ring.color));
    }
    if (!shown) return list;
    list.push_back(RectCommand({0, 0}, {4000, 3000}, {kNavy.r, kNavy.g, kNavy.b, 0.6f}));
    const auto& lines = HelpLines();
    // Positions are centres, with y pointing up. Nine lines give a height of 400: the title sits
    // at 160, the lines run from 112 down to -128, and the closing hint is at -176.
    const float rowH = 30, panelH = 130 + rowH * lines.size();
    // Eight units larger than the cream panel drawn over it, which leaves a border of 4 on each
    // side.
    list.push_back(RectCommand({0, 0}, {568, panelH + 8}, kNavy));
    list.push_back(RectCommand({0, 0}, {560, panelH}, kCream));
    float y = panelH / 2 - 40;
    list.push_back(TextCommand({0, y}, {520, 40}, "Playing at a desk", 26, kNavy, TextAlign::Center, true));
    y -= 48;
    for (const std::string& line : lines) {
        list.push_back(TextCommand({0, y}, {500, rowH}, line, 16, kNavy, TextAlign::Left, false));
        y -= rowH;
    }
    list.push_back(
        TextCommand({0, -panelH / 2 + 24}, {520, 26}, "Click anywhere to close", 14, kNavy, TextAlign::Center, false));
    return list;
}

}  // namespace

DrawList WindowPicture(const Engine& engine, std::optional<Vec2> pinnedAt) {
    DrawList list = engine.BuildDrawList();
    const bool help = engine.helpOverlayShown();
    if (help || pinnedAt) {
        // With no pinned finger the position is a mere placeholder, which HelpOverlay ignores.
        DrawList overlay = HelpOverlay(help, pinnedAt.has_value(), engine.ScreenToCanvas(pinnedAt.value_or(Vec2{})));
        list.insert(list.end(), std::make_move_iterator(overlay.begin()), std::make_move_iterator(overlay.end()));
    }
    return list;
}

// Closes one layer per call, help before the engine's own overlay; false when neither took the
// step back.
bool BackClosesOverlay(Engine& engine) {
    if (engine.helpOverlayShown()) {
        engine.SetHelpOverlay(false);
        return true;
    }
    return engine.OverlayTakesBack();
}

bool GoBack(Engine& engine, const std::string& backScene) {
    if (BackClosesOverlay(engine)) return true;
    // False when the game is already in the back scene or the engine has no index for that name;
    // the caller then decides what back means.
    if (engine.currentSceneName() == backScene || engine.BuildIndexOf(backScene) < 0) return false;
    engine.LoadScene(backScene);
    return true;
}

bool HelpDismiss::Swallows(const SDL_Event& e, Engine& engine) {
    if (engine.helpOverlayShown() && (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_FINGERDOWN)) {
        // Help is hidden by the time the button comes up, so the flag remembers that this release
        // belongs to the closing click and must not reach the game.
        if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) swallowMouseUp_ = true;
        engine.SetHelpOverlay(false);
        return true;
    }
    if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT && swallowMouseUp_) {
        swallowMouseUp_ = false;
        return true;
    }
    return false;
}

void StartSdlVideo() {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    // Fingers come as finger events and the mouse as the mouse; neither is copied
    // into the other, and the mapper gives each finger its own pointer.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
}

WindowCore::WindowCore(Engine& engine, std::string backScene) : engine_(engine), backScene_(std::move(backScene)) {
    StartSdlVideo();
}

// The order matters: the drawing's textures belong to the SDL renderer, which in turn belongs to
// the window. Null parts are skipped, so a half-opened window can be closed too.
void CloseWindowParts(std::unique_ptr<SdlRenderer>& drawing, SDL_Renderer* sdl, SDL_Window* window) {
    drawing.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (window) SDL_DestroyWindow(window);
}

WindowCore::~WindowCore() { CloseWindowParts(renderer_, sdl_, window_); }

void WindowCore::TakeRenderer(SDL_Renderer* sdl, RendererOptions options) {
    TakeRenderer(sdl, std::make_unique<SdlRenderer>(sdl, std::move(options)));
}

void WindowCore::TakeRenderer(SDL_Renderer* sdl, std::unique_ptr<SdlRenderer> renderer) {
    sdl_ = sdl;
    renderer_ = std::move(renderer);
    UpdateSizes();
}

void WindowCore::UpdateSizes() {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(sdl_, &drawW_, &drawH_);
    // Without a usable output size, one drawable pixel is taken per window unit.
    if (drawW_ <= 0 || drawH_ <= 0) drawW_ = ww, drawH_ = wh;
    mapper_.SetSizes({float(ww), float(wh)}, {float(drawW_), float(drawH_)});
    engine_.SetScreenSize({float(drawW_), float(drawH_)});
}

WindowAction WindowCore::Handle(const SDL_Event& e) {
    if (helpDismiss_.Swallows(e, engine_)) return WindowAction::None;
    std::vector<RawInput> raw;
    const WindowAction action = mapper_.Handle(e, raw);
    for (const RawInput& r : raw) engine_.QueueInput(r);
    switch (action) {
        // Back reaches the owner only when no overlay closed and no scene was loaded.
        case WindowAction::Back: return GoBack(engine_, backScene_) ? WindowAction::None : WindowAction::Back;
        case WindowAction::ToggleHelp: engine_.ToggleHelpOverlay(); return WindowAction::None;
        default: return action;
    }
}

bool WindowCore::DrawIfChanged(bool anyway) {
    DrawList picture = WindowPicture(engine_, mapper_.pinned() ? std::optional(mapper_.pinnedAt()) : std::nullopt);
    // Changes is asked even when a frame is wanted anyway, since the list drawn below is the one
    // shown_ holds. False means nothing was drawn, so there is nothing to show.
    if (!shown_.Changes(picture, drawW_, drawH_) && !anyway) return false;
    renderer_->DrawFrame(shown_.list(), drawW_, drawH_);
    return true;
}

void WindowCore::Show() {
    SDL_RenderPresent(sdl_);
    // A frame that stretched a nearby size of some sprite, as too many were new at
    // once, is drawn again, sharper.
    if (renderer_->drewStandIns()) shown_.Forget();
    renderer_->EndFrame();
}

}  // namespace googly
