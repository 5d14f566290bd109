#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/backends/sdl/LogicClock.h"
#include "engine/backends/sdl/SdlInput.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/render/DrawList.h"
#include "engine/render/ShownPicture.h"

struct SDL_Window;
struct SDL_Renderer;

namespace googly {

class Engine;

// The help overlay's lines: how a desk stands in for touch and motion.
const std::vector<std::string>& HelpLines();
// The overlay as draw commands on top of a frame; with a pinned finger, its marker.
DrawList HelpOverlay(bool shown, bool pinned, Vec2 pinnedCanvas);
// All a window shows in a frame: the scene's draw list, the help overlay and
// the pinned finger's marker on top.
DrawList WindowPicture(const Engine& engine, const SdlInputMapper& mapper);

// The window size kept between runs, in <dataDir>/window.json; 1024 x 768 when
// nothing (or nothing sensible) is saved. It is saved when the player resizes
// the window, and only then.
struct WindowSize {
    int w = 1024, h = 768;
};
WindowSize LoadWindowSize(const std::string& dataDir);
void SaveWindowSize(const std::string& dataDir, WindowSize size);
// A size no bigger than the display's usable area (taskbars and a title bar
// left out), keeping its shape; a window that does not fit opens off screen.
WindowSize FitToDisplay(WindowSize wanted, int usableW, int usableH);

struct WindowOptions {
    std::string dataDir;
    RendererOptions renderer;
    bool sizeGiven = false;
    int width = 1024, height = 768;
    std::string renderDriver = "auto";  // see CreateWindowRenderer
    bool vsync = true;
    // Above 0: a timed run of this many frames, one logic step each and no wait
    // between them; it prints its timings and closes the window.
    long benchFrames = 0;
};

// Window size in SDL's units and in drawable pixels (they differ on high-DPI
// screens), handed to the input mapper and the engine; shared with the browser window.
void FollowWindowSize(SDL_Window* window, SDL_Renderer* renderer, SdlInputMapper& mapper, Engine& engine, int& drawW,
                      int& drawH);

// The desktop window: runs its logic in fixed 1/60 s steps, as the headless
// runner does, and draws a frame only when its picture changed; in between it
// sleeps until the next step is due or the player does something.
class GameWindow {
public:
    static constexpr float kStep = LogicClock::kStep;

    GameWindow(Engine& engine, WindowOptions options);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Plays until the window closes (or Esc in the menu).
    void Run();
    // Draws the engine's current frame and shows it, unless the screen shows it
    // already; true when it did.
    bool Present();
    // For a run driven by input words: shows a frame at 60 Hz, ignoring the
    // player's input; false once the window has been closed.
    bool ShowDrivenFrame();
    bool closed() const { return !running_; }

private:
    void HandleEvent(const union SDL_Event& e);
    void UpdateSizes();
    void Back();
    void SavePicture();
    void RunBench();

    Engine& engine_;
    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    SdlInputMapper mapper_;
    ShownPicture shown_;
    bool running_ = true;
    HelpDismiss helpDismiss_;
    LogicClock clock_;
    bool pictureAsked_ = false;
    bool firstShown_ = false;
    int drawW_ = 0, drawH_ = 0;
    unsigned long long lastDriven_ = 0;
    unsigned long long drawnAt_ = 0;
    WindowSize openedAt_;
    bool resized_ = false;  // by the player, since the window opened
};

}  // namespace googly
