/*
 * Refuses a scene list the game could not start from, throwing at the first rule it breaks, so
 * each check may lean on the ones before it.
 */
#include "engine/scene/SceneListCheck.h"

#include <algorithm>

#include "engine/scene/ScriptRegistry.h"

namespace googly {

void CheckSceneListCanStart(const std::vector<SceneEntry>& list, const std::string& listFile) {
    constexpr const char* kMenu = "MainMenu";
    auto menu = std::find_if(list.begin(), list.end(), [&](const SceneEntry& e) { return e.name == kMenu; });
    if (menu == list.end()) throw SceneError(listFile, "scenes", std::string("no \"") + kMenu + "\" scene");
    if (menu == list.begin()) throw SceneError(listFile, "scenes[0]", "the first scene opens the game, not the menu");
    // Past this check list[1] exists, so the next line can index it.
    if (list.size() < 3) throw SceneError(listFile, "scenes", "no level 1 after the first scene");
    if (list[1].name == kMenu) throw SceneError(listFile, "scenes[1]", "level 1 is the menu");
}

}  // namespace googly
