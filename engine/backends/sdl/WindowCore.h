#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/backends/sdl/LogicClock.h"
#include "engine/backends/sdl/SdlInput.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/render/DrawList.h"
#include "engine/render/ShownPicture.h"

struct SDL_Window;
struct SDL_Renderer;

namespace googly {

class Engine;

// All a window shows in a frame: the scene's draw list with, on top, the help
// overlay when it is up and the pinned finger's marker (`pinnedAt`, in screen
// pixels) when a finger is pinned.
DrawList WindowPicture(const Engine& engine, std::optional<Vec2> pinnedAt = std::nullopt);

// Esc or the back key, first: closes only what lies on top of the game (the
// help overlay, else an ad card) and says whether there was any.
bool BackClosesOverlay(Engine& engine);
// Esc or the back key: closes what lies on top, else opens `backScene`. False
// when there is nothing left to go back to (that scene is showing, or the game
// has no such scene); what then happens is the platform's to say.
bool GoBack(Engine& engine, const std::string& backScene);

// While the help overlay is up, a click or touch only closes it, and that
// click's release goes nowhere either.
class HelpDismiss {
public:
    // True when the event was used up so.
    bool Swallows(const SDL_Event& e, Engine& engine);

private:
    bool swallowMouseUp_ = false;
};

// Starts SDL's video if nobody has, with fingers kept apart from the mouse;
// throws std::runtime_error when it cannot. Before any window is made.
void StartSdlVideo();
// Closes what a window was opened with, each part only if it is there: the
// drawing first, then the SDL renderer, then the window.
void CloseWindowParts(std::unique_ptr<SdlRenderer>& drawing, SDL_Renderer* sdl, SDL_Window* window);

// What every window of the game shares, on the desktop and in the browser:
// SDL's video with fingers kept apart from the mouse, the logic steps, the
// player's input, Back and the help, and a picture drawn only when it changed.
// A platform derives from it and supplies only what differs: it makes the SDL
// window and its renderer and hands them over (TakeWindow, TakeRenderer), says
// where time comes from and how the loop waits, follows its own window events
// and carries out the actions Handle leaves to it.
class WindowCore {
public:
    static constexpr float kStep = LogicClock::kStep;

    int drawableWidth() const { return drawW_; }
    int drawableHeight() const { return drawH_; }

protected:
    // Starts SDL's video if nobody has; `backScene` is the scene Back returns to.
    WindowCore(Engine& engine, std::string backScene);
    // Closes the renderer and the window it was handed, in that order.
    ~WindowCore();
    WindowCore(const WindowCore&) = delete;
    WindowCore& operator=(const WindowCore&) = delete;

    // Owned from here on, so a later failure while opening still closes it.
    void TakeWindow(SDL_Window* window) { window_ = window; }
    // The renderer of the window taken: from here on frames can be drawn.
    void TakeRenderer(SDL_Renderer* sdl, RendererOptions options);
    // The same, with the drawing on it made already.
    void TakeRenderer(SDL_Renderer* sdl, std::unique_ptr<SdlRenderer> renderer);
    // The window's size in SDL's units and in drawable pixels (they differ on
    // high-DPI screens), handed to the input mapper and the engine.
    void UpdateSizes();

    // The player's input from one event, with Back and the help dealt with. What
    // is left to the platform comes back: Quit, ToggleFullscreen, SavePicture,
    // and Back when the game has nothing left to go back to.
    WindowAction Handle(const SDL_Event& e);
    // Runs the logic steps due after `elapsed` more real seconds; how many it ran.
    int Step(double elapsed) { return clock_.Advance(elapsed, engine_, mapper_); }
    // Real time already owed to the next step.
    double owed() const { return clock_.pending(); }

    // Draws the frame's picture, unless the screen shows it already and nothing
    // asks for it `anyway`; true when it did. Show then puts it on screen.
    bool DrawIfChanged(bool anyway = false);
    // Art drawn from now on is drafted at half size (see SdlRenderer::SetDraft).
    void DraftArt(bool on) { renderer_->SetDraft(on); }
    void Show();
    // What the screen shows is gone (the window system or the page dropped it):
    // the next frame is drawn whatever it holds.
    void ForgetPicture() { shown_.Forget(); }

    Engine& engine() { return engine_; }
    SDL_Window* window() const { return window_; }
    SDL_Renderer* sdl() const { return sdl_; }

private:
    Engine& engine_;
    std::string backScene_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    SdlInputMapper mapper_;
    ShownPicture shown_;
    HelpDismiss helpDismiss_;
    LogicClock clock_;
    int drawW_ = 0, drawH_ = 0;
};

}  // namespace googly
