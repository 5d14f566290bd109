#pragma once
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace googly {

// What the game needs of its scene list before it can start: a first scene to
// open, a "MainMenu" to reach by name and a level 1 after the first scene.
// Throws SceneError naming the list file and what is missing.
void CheckSceneListCanStart(const std::vector<SceneEntry>& list, const std::string& listFile);

}  // namespace googly
