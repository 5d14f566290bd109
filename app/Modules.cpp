/*
 * Loads the drawing and web modules on first use and calls into each through one named symbol.
 */
#include "app/Modules.h"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>

#include "engine/net/HttpFetch.h"

namespace fs = std::filesystem;

namespace googly {

void* ModuleSymbol(const std::string& file, const char* symbol) {
    std::error_code ec;
    const fs::path dir = fs::canonical("/proc/self/exe", ec).parent_path();
    std::string why = "not found beside " + dir.string();
    // Each failure overwrites why, so the error thrown at the end gives the last one met. A module
    // that fails to load, or lacks the symbol, does not stop the second folder from being tried.
    for (const fs::path& path : {dir / file, dir / GOOGLY_MODULE_DIR / file}) {
        if (!fs::exists(path, ec)) continue;
        // RTLD_NOW binds every function here, so a missing one fails the load instead of a later
        // call.
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            why = dlerror();
            continue;
        }
        if (void* entry = dlsym(module, symbol)) return entry;
        why = path.string() + " has no " + symbol;
    }
    throw std::runtime_error("cannot load the module " + file + " (" + why + ")");
}

int RunDrawing(DrawingRun run, const Options& options, const std::string& assetsDir) {
    return reinterpret_cast<DrawingEntry>(ModuleSymbol(kDrawingModule, kDrawingEntry))(run, options, assetsDir);
}

// The game program's GET: the web module, loaded by the first request.
void FetchOverHttp(const std::string& origin, const std::string& path, const HttpLimits& limits, HttpRequest& out) {
    using Entry = void (*)(const std::string&, const std::string&, const HttpLimits&, HttpRequest&);
    try {
        // Looked up once, by the first request. If the lookup throws, the static stays unset and
        // the next request tries again.
        static const auto entry = reinterpret_cast<Entry>(ModuleSymbol(kHttpModule, kHttpEntry));
        entry(origin, path, limits, out);
    } catch (const std::runtime_error& e) {
        out.error = true;
        out.errorText = e.what();
    }
}

}  // namespace googly
