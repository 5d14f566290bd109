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

#include "engine/Engine.h"
#include "engine/backends/sdl/RendererChoice.h"
#include "engine/backends/sdl/SafeArea.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace googly {

namespace {

const Color kNavy{0.118f, 0.165f, 0.267f, 1};
const Color kCream{1.0f, 0.973f, 0.906f, 1};

}  // namespace

const std::vector<std::string>& HelpLines() {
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

DrawList HelpOverlay(bool shown, bool pinned, Vec2 pinnedCanvas) {
    DrawList list;
    if (pinned) {
        DrawCommand ring;
        ring.kind = DrawCommand::Kind::Line;
        ring.color = {0.776f, 0.157f, 0.157f, 0.85f};
        ring.width = 4;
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
    const float rowH = 30, panelH = 130 + rowH * lines.size();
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

DrawList WindowPicture(const Engine& engine, const SdlInputMapper& mapper) {
    DrawList list = engine.BuildDrawList();
    const bool help = engine.helpOverlayShown();
    if (help || mapper.pinned()) {
        DrawList overlay = HelpOverlay(help, mapper.pinned(), engine.ScreenToCanvas(mapper.pinnedAt()));
        list.insert(list.end(), std::make_move_iterator(overlay.begin()), std::make_move_iterator(overlay.end()));
    }
    return list;
}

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

GameWindow::GameWindow(Engine& engine, WindowOptions options) : engine_(engine), options_(std::move(options)) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    // Fingers come as finger events and the mouse as the mouse; neither is copied into the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    WindowSize size = LoadWindowSize(options_.dataDir);
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) size = FitToDisplay(size, usable.w, usable.h);
    if (options_.sizeGiven) size = {options_.width, options_.height};
    openedAt_ = size;
    window_ = SDL_CreateWindow("Googly", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window_, 320, 240);
    try {
        sdl_ = CreateWindowRenderer(window_, options_.renderDriver, options_.vsync && options_.benchFrames == 0);
    } catch (...) {
        SDL_DestroyWindow(window_);
        throw;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdl_, &info) == 0) {
        // The software renderer claims vsync but never waits for the display.
        const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && std::string(info.name) != "software";
        GlobalLog().Debug(std::string("window renderer: ") + info.name + (vsync ? ", vsync" : ", no vsync"));
    }
    try {
        renderer_ = std::make_unique<SdlRenderer>(sdl_, options_.renderer);
    } catch (...) {
        SDL_DestroyRenderer(sdl_);
        SDL_DestroyWindow(window_);
        throw;
    }
    UpdateSizes();
}

void FollowWindowSize(SDL_Window* window, SDL_Renderer* renderer, SdlInputMapper& mapper, Engine& engine, int& drawW,
                      int& drawH) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(renderer, &drawW, &drawH);
    if (drawW <= 0 || drawH <= 0) drawW = ww, drawH = wh;
    mapper.SetSizes({float(ww), float(wh)}, {float(drawW), float(drawH)});
    engine.SetScreenSize({float(drawW), float(drawH)});
}

GameWindow::~GameWindow() {
    renderer_.reset();
    SDL_DestroyRenderer(sdl_);
    SDL_DestroyWindow(window_);
}

void GameWindow::UpdateSizes() { FollowWindowSize(window_, sdl_, mapper_, engine_, drawW_, drawH_); }

bool GameWindow::Present() {
    DrawList picture = WindowPicture(engine_, mapper_);
    // A picture of the window needs a frame drawn, changed or not.
    if (!shown_.Changes(picture, drawW_, drawH_) && !pictureAsked_) return false;
    renderer_->DrawFrame(shown_.list(), drawW_, drawH_);
    if (pictureAsked_) SavePicture();
    drawnAt_ = SDL_GetPerformanceCounter();
    SDL_RenderPresent(sdl_);
    if (renderer_->drewStandIns()) shown_.Forget();
    renderer_->EndFrame();
    if (!firstShown_) {
        firstShown_ = true;
        GlobalLog().Debug("first frame shown " + std::to_string(SDL_GetTicks64()) + " ms after SDL started");
    }
    return true;
}

void GameWindow::Back() {
    if (BackClosesOverlay(engine_)) return;
    if (engine_.currentSceneName() == "MainMenu" || engine_.BuildIndexOf("MainMenu") < 0) {
        running_ = false;
        return;
    }
    engine_.LoadScene("MainMenu");
}

void GameWindow::HandleEvent(const SDL_Event& e) {
    if (e.type == SDL_WINDOWEVENT) {
        // The window system dropped what the window showed: it is drawn again.
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED) shown_.Forget();
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            UpdateSizes();
            if (!(SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED))) {
                int w = 0, h = 0;
                SDL_GetWindowSize(window_, &w, &h);
                // Only the player's own sizes are kept: the size the window opened at may
                // be the saved one shrunk to fit this screen, or one the command line gave.
                if (resized_ || w != openedAt_.w || h != openedAt_.h) {
                    resized_ = true;
                    SaveWindowSize(options_.dataDir, {w, h});
                }
            }
        }
    }
    if (helpDismiss_.Swallows(e, engine_)) return;
    std::vector<RawInput> raw;
    const WindowAction action = mapper_.Handle(e, raw);
    for (const RawInput& r : raw) engine_.QueueInput(r);
    switch (action) {
        case WindowAction::Quit: running_ = false; break;
        case WindowAction::Back: Back(); break;
        case WindowAction::ToggleHelp: engine_.ToggleHelpOverlay(); break;
        case WindowAction::ToggleFullscreen: {
            const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN;
            SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            UpdateSizes();
            break;
        }
        case WindowAction::SavePicture: pictureAsked_ = true; break;
        case WindowAction::None: break;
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
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, drawW_, drawH_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s && SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0 &&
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
        clock_.Advance(kStep, engine_, mapper_);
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
        const double owed = clock_.pending() + static_cast<double>(SDL_GetPerformanceCounter() - last) / freq;
        const int waitMs = owed >= kStep ? 0 : static_cast<int>(std::ceil((kStep - owed) * 1000));
        SDL_Event e;
        bool events = false;
        if (SDL_WaitEventTimeout(&e, waitMs)) {
            events = true;
            HandleEvent(e);
            while (SDL_PollEvent(&e)) HandleEvent(e);
        }
        if (!running_) break;
        const Uint64 now = SDL_GetPerformanceCounter();
        const int steps = clock_.Advance(static_cast<double>(now - last) / freq, engine_, mapper_);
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
                      shown, drawW_, drawH_, busyTotal / shown * 1000, busyMax * 1000);
        GlobalLog().Debug(line);
    }
}

}  // namespace googly
