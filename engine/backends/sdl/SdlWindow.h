#pragma once
#include <string>

#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/backends/sdl/WindowCore.h"

namespace googly {

class Engine;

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
    // The scene Esc goes back to; in it, Esc closes the window.
    std::string backScene;
};

// The desktop window: runs its logic in fixed 1/60 s steps, as the headless
// runner does, and draws a frame only when its picture changed; in between it
// sleeps until the next step is due or the player does something.
class GameWindow : public WindowCore {
public:
    GameWindow(Engine& engine, WindowOptions options);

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
    void SavePicture();
    void RunBench();

    WindowOptions options_;
    bool running_ = true;
    bool pictureAsked_ = false;
    bool firstShown_ = false;
    unsigned long long lastDriven_ = 0;
    unsigned long long drawnAt_ = 0;
    WindowSize openedAt_;
    bool resized_ = false;  // by the player, since the window opened
};

}  // namespace googly
