/*
 * Picks the SDL renderer for a window from a driver setting. For "auto" it first runs the cheap
 * checks, the device directory and the environment, and only then makes an accelerated renderer
 * and asks GL for its name. If that name belongs to a CPU rasteriser, the renderer is swapped for
 * SDL's software one. Each path ends in the same null test, so the caller gets a renderer or an
 * exception.
 */
#include "engine/backends/sdl/RendererChoice.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <stdexcept>

#include "engine/core/Log.h"

namespace googly {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Without a render node no GPU can draw; asking GL would only start llvmpipe to find that out.
bool NoGpuDevice() {
#ifdef __linux__
    std::error_code ec;
    // With the error code, a directory that cannot be opened does not throw; the loop below then
    // has no entries and the answer is that there is no GPU.
    if (!std::filesystem::exists("/dev/dri", ec)) return true;
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
        if (e.path().filename().string().rfind("renderD", 0) == 0) return false;
    return true;
#else
    return false;
#endif
}

// Any LIBGL_ALWAYS_SOFTWARE value except "0" counts, while GALLIUM_DRIVER counts only when it
// names a CPU rasteriser.
bool SoftwareAskedOfMesa() {
    const char* always = SDL_getenv("LIBGL_ALWAYS_SOFTWARE");
    const char* gallium = SDL_getenv("GALLIUM_DRIVER");
    return (always && std::string(always) != "0") || (gallium && IsSoftwareGl(gallium));
}

// The GL renderer string of an accelerated SDL renderer; empty when it is not GL.
std::string GlRendererName(SDL_Renderer* r) {
    SDL_RendererInfo info;
    // A prefix test, so "opengl" and "opengles2" both pass.
    if (SDL_GetRendererInfo(r, &info) != 0 || std::string(info.name).rfind("opengl", 0) != 0) return "";
    using GetString = const unsigned char* (*)(unsigned);
    // glGetString answers for the current GL context, so this belongs right after the renderer is
    // made.
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get ? get(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

SDL_Renderer* Software(SDL_Window* window) {
    // The window's own framebuffer (X shared memory and the like), not a GL texture standing in for it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

SDL_Renderer* Accelerated(SDL_Window* window, int index, bool vsync) {
    return SDL_CreateRenderer(window, index, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
}

// The position in SDL's driver list is the index SDL_CreateRenderer takes. An unknown name throws
// instead of quietly choosing another driver.
int DriverIndex(const std::string& name) {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && name == info.name) return i;
    }
    throw std::runtime_error("render.driver: no SDL render driver named '" + name + "'");
}

}  // namespace

bool IsSoftwareGl(const std::string& glRenderer) {
    // Lower case and a substring search let a longer name such as "llvmpipe (LLVM, 256 bits)"
    // match. An empty name matches nothing, so a renderer that is not GL is kept.
    const std::string n = Lower(glRenderer);
    for (const char* soft : {"llvmpipe", "softpipe", "swiftshader", "swrast", "software rasterizer"})
        if (n.find(soft) != std::string::npos) return true;
    return false;
}

SDL_Renderer* CreateWindowRenderer(SDL_Window* window, const std::string& driver, bool vsync) {
    SDL_Renderer* r = nullptr;
    if (driver == "software") {
        r = Software(window);
    } else if (driver == "auto") {
        if (NoGpuDevice() || SoftwareAskedOfMesa()) {
            r = Software(window);
        } else if ((r = Accelerated(window, -1, vsync))) {
            const std::string gl = GlRendererName(r);
            if (IsSoftwareGl(gl)) {
                GlobalLog().Debug("GL draws in software here (" + gl + "): the window draws without it");
                // A window can have only one renderer, so the first must go before the second is
                // made.
                SDL_DestroyRenderer(r);
                r = Software(window);
            }
        }
        // Last resort for "auto": no flags and index -1 let SDL take whichever driver works.
        if (!r) r = SDL_CreateRenderer(window, -1, 0);
    } else if (driver == "accelerated") {
        r = Accelerated(window, -1, vsync);
    } else {
        r = Accelerated(window, DriverIndex(driver), vsync);
    }
    if (!r) throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
    return r;
}

}  // namespace googly
