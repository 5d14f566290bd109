#pragma once
#include <string>

namespace googly {

// One input of the scene-file fuzz target: the bytes as a scene file, loaded
// and run for a frame by an engine of its own, so that nothing an earlier input
// left behind (the loader keeps what it read, by path) decides what this one
// does. True if the scene loaded; false if the loader refused it with a
// SceneError. Anything else escaping is a fault and aborts.
bool LoadsAsSceneFile(const std::string& bytes);

}  // namespace googly
