#pragma once
#include <string>

#include "app/CommandLine.h"

namespace googly {

// Parts of the game program that live in modules of their own, loaded on first
// use, so that a headless run never loads what it does not use: SDL with its
// image, font and sound libraries (drawing), and the TLS libraries (web requests).

// A symbol of a module found beside the program or in its ../lib/googly; the module
// stays loaded until the program ends. Throws std::runtime_error saying why not.
void* ModuleSymbol(const std::string& file, const char* symbol);

// The runs that draw.
enum class DrawingRun { Window, Screenshot, ContactSheet };
int RunDrawing(DrawingRun run, const Options& options, const std::string& assetsDir);

// The modules' entry points, by name.
using DrawingEntry = int (*)(DrawingRun, const Options&, const std::string&);
constexpr const char* kDrawingModule = "googly-drawing.so";
constexpr const char* kDrawingEntry = "googly_run_drawing";
constexpr const char* kHttpModule = "googly-http.so";
constexpr const char* kHttpEntry = "googly_fetch_over_http";

}  // namespace googly
