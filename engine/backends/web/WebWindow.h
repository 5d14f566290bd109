#pragma once
#include <memory>

#include "engine/backends/sdl/LogicClock.h"
#include "engine/backends/sdl/SdlInput.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "engine/backends/web/WebServices.h"

struct SDL_Window;
struct SDL_Renderer;

namespace googly {

class Engine;

// The page's canvas as the game's window. The browser calls Tick once per
// display frame; logic runs in fixed 1/60 s steps, as on the desktop, and a
// frame is drawn only when its picture changed.
class WebWindow {
public:
    WebWindow(Engine& engine, RendererOptions options);
    ~WebWindow();
    WebWindow(const WebWindow&) = delete;
    WebWindow& operator=(const WebWindow&) = delete;

    void Tick();
    int drawableWidth() const { return drawW_; }
    int drawableHeight() const { return drawH_; }
    bool motionSeen() const { return motionSeen_; }
    // What reached the game from the page: finger presses and mouse presses.
    int fingerDowns() const { return fingerDowns_; }
    int mouseDowns() const { return mouseDowns_; }
    // Pictures put on the canvas: the frame rate the player sees (a still screen puts none).
    int presents() const { return presents_; }
    // The player is away (hidden tab, upright phone): the frame loop and the
    // audio stop until they come back.
    void SetAway(bool away);
    bool away() const { return away_; }
    // Times the mixer has filled the audio output: stands still while away.
    int audioMixes() const;
    int audioPeak() const;
    // A point in screen pixels (y up) as a point on the page (CSS pixels, y down).
    Vec2 ScreenToPage(Vec2 screen) const;

private:
    void HandleEvent(const union SDL_Event& e);
    void FollowCanvasSize();
    void UpdateSizes();
    void Present();

    Engine& engine_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    SdlInputMapper mapper_;
    ShownPicture shown_;
    DeviceMotion motion_;
    bool motionSeen_ = false;
    bool mixesCounted_ = false;
    bool away_ = false;
    int fingerDowns_ = 0, mouseDowns_ = 0, presents_ = 0;
    HelpDismiss helpDismiss_;
    int drawW_ = 0, drawH_ = 0;
    double cssW_ = 0, cssH_ = 0;
    double last_ = 0;
    LogicClock clock_;
};

}  // namespace googly
