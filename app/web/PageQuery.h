#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace googly {

// What the page's address asks of the game ("?scene=9&sound=off&set=KEY=VALUE").
// Anyone can send a player a link, so the page only takes what cannot hurt a
// player's game; a debug page takes every setting, for testing.
struct PageQuery {
    std::string scene;  // empty: none asked for
    std::optional<bool> sound;
    std::vector<std::string> settings;  // accepted KEY=VALUE assignments
    std::vector<std::string> warnings;  // for the console: what was ignored and why
};

PageQuery ReadPageQuery(const std::string& search, bool debugPage);

// The build index to start at: an asked-for scene only when the player may
// open it (a level they unlocked, the menu, the splash), else the menu.
// levelAt is the saved unlock mark.
int PageStartScene(const std::string& asked, const std::vector<SceneEntry>& scenes, int levelAt, bool debugPage,
                   std::vector<std::string>& warnings);

}  // namespace googly
