// Every shipped level must be won by its solution, played as real input,
// and must not be won by its wrong path. A level solved by moving the device
// must also be won by touch alone.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/SceneLoader.h"
#include "tests/support/TestGame.h"

namespace googly::test {
namespace {

// The index is the position in the engine's scene list, which is also what Open takes.
struct LevelCase {
    int index;
    std::string name;
};
void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

// Scene 0 is passed over, and so is any scene without "solve" words, so a level with no solution
// gets no tests here instead of a failure. GoogleTest needs this list before the tests run, so it
// uses a game of its own.
std::vector<LevelCase> PlayableLevels() {
    TestGame game;
    std::vector<LevelCase> out;
    const auto& list = game.engine->sceneList();
    for (size_t i = 1; i < list.size(); ++i)
        if (!game.engine->loader().InputWords(list[i].file, "solve").empty())
            out.push_back({static_cast<int>(i), list[i].name});
    return out;
}

class PlayThrough : public ::testing::TestWithParam<LevelCase> {};

TEST_P(PlayThrough, SolutionWinsAndUnlocksTheNextLevel) {
    TestGame game;
    const auto& entry = game.engine->sceneList()[GetParam().index];
    game.Open(GetParam().index);
    // Without this, a level that starts out won would pass whatever its solution did.
    ASSERT_FALSE(game.won()) << "won before any input";
    game.driver.RunAll(game.engine->loader().InputWords(entry.file, "solve"));
    game.Seconds(1.2f);
    EXPECT_TRUE(game.won());
    // Winning the scene at index 1 must store 3. The default of 0 makes a value that was never
    // written fail too.
    EXPECT_EQ(game.store().GetInt("levelAt", 0), GetParam().index + 2);
    SceneObject* window = game.FindAny("WinWindow");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Get<Animator>()->GetBool("isGameWin"));
}

TEST_P(PlayThrough, WrongPathDoesNotWin) {
    TestGame game;
    const auto& entry = game.engine->sceneList()[GetParam().index];
    const auto words = game.engine->loader().InputWords(entry.file, "fail");
    // An empty path would leave the level unwon and pass without testing anything.
    ASSERT_FALSE(words.empty()) << entry.file << " has a solution but no wrong path";
    game.Open(GetParam().index);
    game.driver.RunAll(words);
    game.Seconds(1.2f);
    EXPECT_FALSE(game.won());
    // The key must be absent altogether: a wrong path may not write any progress, not even a low
    // number.
    EXPECT_FALSE(game.store().Has("levelAt"));
}

TEST_P(PlayThrough, MotionLevelsCanBeWonByTouchAlone) {
    TestGame game;
    const auto& entry = game.engine->sceneList()[GetParam().index];
    const auto solve = game.engine->loader().InputWords(entry.file, "solve");
    const auto touch = game.engine->loader().TouchWords(entry.file);
    // One motion word anywhere in the solution is enough to require a touch path.
    const bool moves = std::any_of(solve.begin(), solve.end(), [](const auto& w) { return !MotionWord(w).empty(); });
    // A level with neither passes unplayed; one with a touch path is played even if its solution
    // has no motion.
    if (!moves && touch.empty()) return;
    ASSERT_FALSE(touch.empty()) << entry.file << " is solved by moving the device but has no solveByTouch";
    game.Open(GetParam().index);
    game.driver.RunAll(touch);
    game.Seconds(1.2f);
    EXPECT_TRUE(game.won());
    EXPECT_EQ(game.store().GetInt("levelAt", 0), GetParam().index + 2);
}

// Scene names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Levels, PlayThrough, ::testing::ValuesIn(PlayableLevels()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace googly::test
