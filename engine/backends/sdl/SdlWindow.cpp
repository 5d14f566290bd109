#include "engine/backends/sdl/SdlWindow.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "engine/backends/sdl/RendererChoice.h"
#include "engine/backends/sdl/SafeArea.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace googly {

WindowSize LoadWindowSize(const std::string& dataDir) {
    WindowSize s;
    std::ifstream in(fs::path(dataDir) / "window.json");
    if (!in) return s;
    std::stringstream text;
    text << in.rdbuf();
    try {
        Json j = Json::parse(text.str());
        int w = j.at("width").get<int>(), h = j.at("height").get<int>();
        if (w >= 320 && h >= 240 && w <= 16384 && h <= 16384) s = {w, h};
    } catch (const std::exception&) {
        // A damaged file only costs the saved size.
    }
    return s;
}

void SaveWindowSize(const std::string& dataDir, WindowSize size) {
    if (dataDir.empty()) return;
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    const fs::path file = fs::path(dataDir) / "window.json", tmp = fs::path(dataDir) / "window.json.tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << Json{{"width", size.w}, {"height", size.h}}.dump() << "\n";
        if (!out) return;
    }
    fs::rename(tmp, file, ec);
}

WindowSize FitToDisplay(WindowSize wanted, int usableW, int usableH) {
    // Room for the title bar and frame, which the usable area still counts.
    constexpr int kFrameW = 16, kFrameH = 48;
    const int availW = usableW - kFrameW, availH = usableH - kFrameH;
    if (availW < 320 || availH < 240 || wanted.w <= 0 || wanted.h <= 0) return wanted;
    const double scale =
        std::min({1.0, static_cast<double>(availW) / wanted.w, static_cast<double>(availH) / wanted.h});
    return {std::max(320, static_cast<int>(wanted.w * scale)), std::max(240, static_cast<int>(wanted.h * scale))};
}

GameWindow::GameWindow(Engine& engine, WindowOptions options)
    : WindowCore(engine, options.backScene), options_(std::move(options)) {
    WindowSize size = LoadWindowSize(options_.dataDir);
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) size = FitToDisplay(size, usable.w, usable.h);
    if (options_.sizeGiven) size = {options_.width, options_.height};
    openedAt_ = size;
    SDL_Window* window = SDL_CreateWindow("Googly", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    TakeWindow(window);
    SDL_SetWindowMinimumSize(window, 320, 240);
    SDL_Renderer* sdl =
        CreateWindowRenderer(window, options_.renderDriver, options_.vsync && options_.benchFrames == 0);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdl, &info) == 0) {
        // The software renderer claims vsync but never waits for the display.
        const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && std::string(info.name) != "software";
        GlobalLog().Debug(std::string("window renderer: ") + info.name + (vsync ? ", vsync" : ", no vsync"));
    }
    TakeRenderer(sdl, options_.renderer);
}

bool GameWindow::Present() {
    // A picture of the window needs a frame drawn, changed or not.
    if (!DrawIfChanged(pictureAsked_)) return false;
    if (pictureAsked_) SavePicture();
    drawnAt_ = SDL_GetPerformanceCounter();
    Show();
    if (!firstShown_) {
        firstShown_ = true;
        GlobalLog().Debug("first frame shown " + std::to_string(SDL_GetTicks64()) + " ms after SDL started");
    }
    return true;
}

void GameWindow::HandleEvent(const SDL_Event& e) {
    if (e.type == SDL_WINDOWEVENT) {
        // The window system dropped what the window showed: it is drawn again.
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED) ForgetPicture();
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            UpdateSizes();
            if (!(SDL_GetWindowFlags(window()) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED))) {
                int w = 0, h = 0;
                SDL_GetWindowSize(window(), &w, &h);
                // Only the player's own sizes are kept: the size the window opened at may
                // be the saved one shrunk to fit this screen, or one the command line gave.
                if (resized_ || w != openedAt_.w || h != openedAt_.h) {
                    resized_ = true;
                    SaveWindowSize(options_.dataDir, {w, h});
                }
            }
        }
    }
    switch (Handle(e)) {
        // Back with nothing left to go back to closes the window too.
        case WindowAction::Quit:
        case WindowAction::Back: running_ = false; break;
        case WindowAction::ToggleFullscreen: {
            const bool full = SDL_GetWindowFlags(window()) & SDL_WINDOW_FULLSCREEN;
            SDL_SetWindowFullscreen(window(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            UpdateSizes();
            break;
        }
        case WindowAction::SavePicture: pictureAsked_ = true; break;
        default: break;
    }
}

// Read back before the frame is shown: afterwards the back buffer's contents are undefined.
void GameWindow::SavePicture() {
    pictureAsked_ = false;
    std::error_code ec;
    const fs::path dir = fs::path(options_.dataDir) / "pictures";
    fs::create_directories(dir, ec);
    fs::path file;
    for (int n = 1; n < 100000; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "googly-%03d.png", n);
        file = dir / name;
        if (!fs::exists(file, ec)) break;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, drawableWidth(), drawableHeight(), 32, SDL_PIXELFORMAT_ARGB8888);
    if (s && SDL_RenderReadPixels(sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0 &&
        IMG_SavePNG(s, file.string().c_str()) == 0)
        std::cout << "saved a picture of the window: " << file.string() << std::endl;
    else GlobalLog().Error("cannot save a picture of the window to " + file.string() + ": " + SDL_GetError());
    if (s) SDL_FreeSurface(s);
}

bool GameWindow::ShowDrivenFrame() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) running_ = false;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSizes();
    }
    Present();
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 due = lastDriven_ + static_cast<Uint64>(freq * kStep);
    for (Uint64 now = SDL_GetPerformanceCounter(); lastDriven_ && now < due; now = SDL_GetPerformanceCounter())
        SDL_Delay(static_cast<Uint32>(std::max<Uint64>(1, (due - now) * 1000 / freq)));
    lastDriven_ = SDL_GetPerformanceCounter();
    return running_;
}

// Times as the other engines' copies of the bench screens report them: the wall clock
// once frame 1 is shown, and the steady cost of frames 2 to N.
void GameWindow::RunBench() {
    const Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 second = 0;
    for (long frame = 1; running_ && frame <= options_.benchFrames; ++frame) {
        if (frame == 2) {
            second = SDL_GetPerformanceCounter();
            timespec now{};
            clock_gettime(CLOCK_REALTIME, &now);
            std::printf("bench first_frame_epoch=%.6f\n", now.tv_sec + now.tv_nsec * 1e-9);
        }
        SDL_Event e;
        while (SDL_PollEvent(&e)) HandleEvent(e);
        Step(kStep);
        Present();
    }
    if (second && options_.benchFrames > 2)
        std::printf(
            "bench frames=%ld us_per_frame=%.1f\n", options_.benchFrames,
            static_cast<double>(SDL_GetPerformanceCounter() - second) / freq * 1e6 / (options_.benchFrames - 1));
    std::fflush(stdout);
    running_ = false;
}

void GameWindow::Run() {
    if (options_.benchFrames > 0) return RunBench();
    const Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    long shown = 0;
    double busyTotal = 0, busyMax = 0;
    while (running_) {
        // Asleep until the next logic step is due or the player does something: a
        // still screen costs nothing between steps, and the steps stay on time.
        const double owedNow = owed() + static_cast<double>(SDL_GetPerformanceCounter() - last) / freq;
        const int waitMs = owedNow >= kStep ? 0 : static_cast<int>(std::ceil((kStep - owedNow) * 1000));
        SDL_Event e;
        bool events = false;
        if (SDL_WaitEventTimeout(&e, waitMs)) {
            events = true;
            HandleEvent(e);
            while (SDL_PollEvent(&e)) HandleEvent(e);
        }
        if (!running_) break;
        const Uint64 now = SDL_GetPerformanceCounter();
        const int steps = Step(static_cast<double>(now - last) / freq);
        last = now;
        if ((steps == 0 && !events) || !Present()) continue;
        // Up to the present call, which may wait for the display.
        const double busy = static_cast<double>(drawnAt_ - now) / freq;
        ++shown, busyTotal += busy, busyMax = std::max(busyMax, busy);
    }
    if (shown > 0) {
        char line[160];
        std::snprintf(line, sizeof line,
                      "window: %ld frames at %dx%d, logic and drawing %.2f ms a frame on average, %.2f ms at most",
                      shown, drawableWidth(), drawableHeight(), busyTotal / shown * 1000, busyMax * 1000);
        GlobalLog().Debug(line);
    }
}

}  // namespace googly
