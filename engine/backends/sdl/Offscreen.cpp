/*
 * Renders draw lists into a memory surface through SDL's software renderer, then copies the pixels
 * out or saves them as PNG. The surface, the SDL renderer drawing into it and the SdlRenderer on
 * top are built in that order and torn down in reverse. Draw completes a frame, and Read and
 * SavePng see whatever the surface holds after it.
 */
#include "engine/backends/sdl/Offscreen.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <stdexcept>

namespace googly {

void Offscreen::UseSoftwareVideo() {
    // The 1 overwrites values already in the environment. SDL reads them when it starts video and
    // makes a renderer, so this has to come first.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_RENDER_DRIVER", "software", 1);
}

Offscreen::Offscreen(int w, int h, RendererOptions options) : w_(w), h_(h) {
    if (w <= 0 || h <= 0) throw std::invalid_argument("an offscreen picture needs a size");
    // No alpha channel: a finished frame is opaque, and blending onto it takes SDL's fast path.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    if (!surface_) throw std::runtime_error(std::string("cannot make a picture: ") + SDL_GetError());
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdl_) {
        SDL_FreeSurface(surface_);
        throw std::runtime_error(std::string("cannot start the software renderer: ") + SDL_GetError());
    }
    // A constructor that throws never reaches its destructor, so what was made so far is released
    // by hand.
    try {
        renderer_ = std::make_unique<SdlRenderer>(sdl_, std::move(options));
    } catch (...) {
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(surface_);
        throw;
    }
}

Offscreen::~Offscreen() {
    renderer_.reset();
    SDL_DestroyRenderer(sdl_);
    SDL_FreeSurface(surface_);
}

void Offscreen::Draw(const DrawList& list) {
    renderer_->DrawFrame(list, w_, h_);
    // SDL may queue drawing commands; presenting carries them out, so the surface holds the full
    // frame before it is read.
    SDL_RenderPresent(sdl_);
    renderer_->EndFrame();
}

Picture Offscreen::Read() const {
    Picture p;
    p.w = w_;
    p.h = h_;
    p.pixels.resize(static_cast<size_t>(w_) * h_);
    SDL_LockSurface(surface_);
    // Copied row by row because the surface's pitch may be wider than w * 4 bytes.
    for (int y = 0; y < h_; ++y)
        std::memcpy(&p.pixels[static_cast<size_t>(y) * w_],
                    static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch, static_cast<size_t>(w_) * 4);
    SDL_UnlockSurface(surface_);
    return p;
}

void Offscreen::SavePng(const std::string& path) const {
    // Closing flushes the last bytes, so a full disk shows only there.
    SDL_RWops* out = SDL_RWFromFile(path.c_str(), "wb");
    if (!out) throw std::runtime_error(path + ": cannot write the picture: " + SDL_GetError());
    const bool saved = IMG_SavePNG_RW(surface_, out, 0) == 0;
    // The text is copied now because closing the file could replace SDL's current error.
    const std::string problem = saved ? "" : IMG_GetError();
    // The close stands first in the condition, so the file is closed even when saving failed.
    if (SDL_RWclose(out) != 0 || !saved)
        throw std::runtime_error(path + ": cannot write the picture: " + (saved ? SDL_GetError() : problem));
}

}  // namespace googly
