#pragma once
#include <string>

#include "app/CommandLine.h"
#include "engine/Engine.h"
#include "engine/backends/sdl/Offscreen.h"

namespace googly {

// How the game's art and fonts are found under an assets folder.
RendererOptions GameRendererOptions(const std::string& assetsDir);
// The engine's current frame (with the help overlay when it is up), drawn offscreen.
void DrawEngineFrame(Engine& engine, Offscreen& out);

// --screenshot SCENE FILE: plays the run offscreen and writes its last frame as a PNG.
int RunScreenshot(const Options& options, const std::string& assetsDir);
// --contact-sheet FILE: every scene of the list as a labelled thumbnail in one PNG.
int RunContactSheet(const Options& options, const std::string& assetsDir);

}  // namespace googly
