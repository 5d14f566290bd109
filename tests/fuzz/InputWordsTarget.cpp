// Fuzz target: bytes as input words, played on the main menu. A refused word
// is a DriverError; anything else escaping, or a crash, is a fault.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/driver/InputDriver.h"
#include "engine/scene/ScriptRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace googly;
    static std::unique_ptr<Engine> engine = [] {
        GlobalLog().SetQuiet(true);
        auto e = std::make_unique<Engine>(GOOGLY_ASSETS_DIR, EngineServices{});
        e->LoadScene("MainMenu");
        e->Frame(1.0f / 60.0f);
        return e;
    }();
    const std::string words(reinterpret_cast<const char*>(data), size);
    InputDriver driver(*engine);
    try {
        driver.Run(words);
    } catch (const DriverError&) {
    } catch (const SceneError&) {
    } catch (const std::exception& e) {
        std::fprintf(stderr, "not a driver error: %s\n", e.what());
        std::abort();
    }
    return 0;
}
