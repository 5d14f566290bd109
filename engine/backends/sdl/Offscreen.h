#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/backends/sdl/SdlRenderer.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace googly {

// A frame's pixels, ARGB, row by row from the top.
struct Picture {
    int w = 0, h = 0;
    std::vector<uint32_t> pixels;
    bool operator==(const Picture&) const = default;
};

// Draws into memory with SDL's software renderer, so pictures are the same on
// every machine and need no display.
class Offscreen {
public:
    // Pins SDL to its dummy video driver and software renderer for this process.
    static void UseSoftwareVideo();

    Offscreen(int w, int h, RendererOptions options);
    ~Offscreen();
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

    int width() const { return w_; }
    int height() const { return h_; }
    SDL_Renderer* sdl() const { return sdl_; }
    SdlRenderer& renderer() { return *renderer_; }

    // Draws a whole frame of the draw list.
    void Draw(const DrawList& list);
    Picture Read() const;
    // Throws std::runtime_error naming the file when it cannot be written.
    void SavePng(const std::string& path) const;

private:
    int w_, h_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace googly
