#pragma once
#include <string>

#include "app/CommandLine.h"

namespace googly {

// The runs that draw (window, screenshot, contact sheet) live in a module of
// their own, loaded only when asked for, so that headless runs never load SDL,
// its image, font and sound libraries and everything those pull in.
enum class DrawingRun { Window, Screenshot, ContactSheet };

// Loads the module (beside the program, or in its ../lib/googly) and runs it;
// throws std::runtime_error when it cannot be loaded.
int RunDrawing(DrawingRun run, const Options& options, const std::string& assetsDir);

// The module's one entry point, looked up by this name.
using DrawingEntry = int (*)(DrawingRun, const Options&, const std::string&);
constexpr const char* kDrawingEntry = "googly_run_drawing";

}  // namespace googly
