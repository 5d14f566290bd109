#pragma once
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace googly {

// How the window draws (the "render.driver" setting):
//   "auto"        a real GPU keeps SDL's accelerated renderer; where GL would run
//                 in software (no GPU, llvmpipe, softpipe, SwiftShader) SDL's software
//                 renderer writes straight into the window's framebuffer, which is
//                 cheaper and needs no GL context at all;
//   "software"    always the software renderer on the window's framebuffer;
//   "accelerated" always an accelerated renderer;
//   anything else an SDL render driver by name ("opengl", "opengles2").
// Throws std::runtime_error when no renderer can be made.
SDL_Renderer* CreateWindowRenderer(SDL_Window* window, const std::string& driver, bool vsync);

// True for the GL renderer names of drivers that rasterise on the CPU.
bool IsSoftwareGl(const std::string& glRenderer);

}  // namespace googly
