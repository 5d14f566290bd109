// Fuzz target: bytes as a scene file. The loader may refuse it, but only with
// a SceneError (which names file and path); anything else escaping is a fault.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/ScriptRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace googly;
    static const std::string file = "/tmp/googly-fuzz-scene-" + std::to_string(getpid()) + ".json";
    static std::unique_ptr<Engine> engine = [] {
        GlobalLog().SetQuiet(true);
        return std::make_unique<Engine>(GOOGLY_ASSETS_DIR, EngineServices{});
    }();
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
    try {
        engine->LoadSceneFile(file, 1);
        engine->Frame(1.0f / 60.0f);
    } catch (const SceneError&) {
    } catch (const std::exception& e) {
        std::fprintf(stderr, "not a scene error: %s\n", e.what());
        std::abort();
    }
    return 0;
}
