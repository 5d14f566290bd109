/*
 * Finds the drawing module beside the program or in its lib folder, loads it and runs its one
 * entry point.
 */
#include "app/WindowModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

namespace googly {

int RunDrawing(DrawingRun run, const Options& options, const std::string& assetsDir) {
    std::error_code ec;
    const fs::path dir = fs::canonical("/proc/self/exe", ec).parent_path();
    std::string why = "not found beside " + dir.string();
    for (const fs::path& file : {dir / "googly-drawing.so", dir / ".." / "lib" / "googly" / "googly-drawing.so"}) {
        if (!fs::exists(file, ec)) continue;
        void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            why = dlerror();
            continue;
        }
        // The cast is unchecked, so DrawingEntry must match the module's function.
        auto entry = reinterpret_cast<DrawingEntry>(dlsym(module, kDrawingEntry));
        // A loaded module without the entry point ends the search, while one that fails to load
        // lets the next folder be tried.
        if (!entry) throw std::runtime_error(file.string() + " has no " + kDrawingEntry);
        // Never unloaded: its objects may outlive the run until the program ends.
        return entry(run, options, assetsDir);
    }
    throw std::runtime_error("cannot load the drawing module googly-drawing.so (" + why + ")");
}

}  // namespace googly
