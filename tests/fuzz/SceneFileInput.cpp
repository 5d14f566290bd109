/*
 * Writes the bytes to a temporary file, loads it in a fresh engine and runs one frame, turning a
 * SceneError into false and any other std::exception into an abort.
 */
#include "tests/fuzz/SceneFileInput.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/Engine.h"
#include "engine/scene/ScriptRegistry.h"

namespace googly {

bool LoadsAsSceneFile(const std::string& bytes) {
    // The process id keeps fuzz processes running side by side off each other's file.
    static const std::string file = "/tmp/googly-fuzz-scene-" + std::to_string(getpid()) + ".json";
    // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
    // closed before the engine reads it.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Engine engine(GOOGLY_ASSETS_DIR, EngineServices{});
    engine.LoadSceneFile(file, 1);
    try {
        engine.Frame(1.0f / 60.0f);
    } catch (const SceneError&) {
        return false;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "not a scene error: %s\n", e.what());
        std::abort();
    }
    return true;
}

}  // namespace googly
