#pragma once
#include <memory>
#include <string>

#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/backends/sdl/WindowCore.h"
#include "engine/backends/web/WebServices.h"

namespace googly {

class Engine;

// The page's canvas with a GL renderer and the game's drawing on it: the slow
// part of opening the window (the GL context, its shaders, the fonts), so it
// can be made while the saved progress is still being read back. Throws
// std::runtime_error when the canvas cannot be drawn on.
class WebCanvas {
public:
    explicit WebCanvas(RendererOptions options);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

private:
    friend class WebWindow;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    double cssW_ = 0, cssH_ = 0;
};

// The page's canvas as the game's window. The browser calls Tick once per
// display frame; logic runs in fixed 1/60 s steps, as on the desktop, and a
// frame is drawn only when its picture changed. Back goes to `backScene`; in
// it, Back does nothing (a page cannot quit).
class WebWindow : public WindowCore {
public:
    WebWindow(Engine& engine, std::unique_ptr<WebCanvas> canvas, std::string backScene);

    void Tick();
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
    void Present();

    DeviceMotion motion_;
    bool motionSeen_ = false;
    bool mixesCounted_ = false;
    bool away_ = false;
    int fingerDowns_ = 0, mouseDowns_ = 0, presents_ = 0;
    double cssW_ = 0, cssH_ = 0;
    double last_ = 0;
};

}  // namespace googly
