// Fuzz target: bytes as a scene file. The loader may refuse it, but only with
// a SceneError (which names file and path); anything else escaping is a fault.
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "tests/fuzz/SceneFileInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    googly::GlobalLog().SetQuiet(true);
    googly::LoadsAsSceneFile(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
