// The scene list must have what the game needs to start.
#include <gtest/gtest.h>

#include "engine/scene/SceneListCheck.h"
#include "engine/scene/ScriptRegistry.h"

namespace googly {
namespace {

// Feeds lists of scene names to CheckSceneListCanStart, giving each name a file called after it,
// such as "splash.json". A list with an empty problem must pass without a SceneError, and the
// others must raise one whose text contains the problem.
struct ListCase {
    const char* label;
    std::vector<std::string> names;
    const char* problem;  // empty: the list is fine
};

const ListCase kLists[] = {
    {"shipped shape", {"splash", "level1", "MainMenu"}, ""},
    {"no menu", {"splash", "level1", "level2"}, "no \"MainMenu\""},
    {"menu first", {"MainMenu", "level1", "splash"}, "scenes[0]"},
    {"menu as level 1", {"splash", "MainMenu", "level1"}, "scenes[1]"},
    {"no level", {"splash", "MainMenu"}, "no level 1"},
};

TEST(SceneListCheck, RefusesAListTheGameCannotStartFrom) {
    for (const ListCase& c : kLists) {
        std::vector<SceneEntry> list;
        for (const std::string& n : c.names) list.push_back({n, n + ".json"});
        std::string problem;
        try {
            CheckSceneListCanStart(list, "scenes.json");
        } catch (const SceneError& e) {
            problem = e.what();
        }
        // The fine case needs an exact comparison: searching for an empty string succeeds in any
        // message, so the find below would accept an unexpected error.
        if (*c.problem == '\0') EXPECT_EQ(problem, "") << c.label;
        else EXPECT_NE(problem.find(c.problem), std::string::npos) << c.label << ": " << problem;
    }
}

}  // namespace
}  // namespace googly
