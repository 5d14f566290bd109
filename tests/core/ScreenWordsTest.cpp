// What the page's live region is given to say: the words on screen, and only those.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/ScreenWords.h"
#include "tests/support/TestGame.h"

namespace googly::test {
namespace {

// Each test drives a real game through taps and waits, calls ScreenWords afresh after each step,
// and compares the strings it returns. The lists are snapshots, so one taken before a tap says
// nothing about the screen after it. Says compares whole strings, so these texts must match the
// game's wording to the letter.
constexpr const char* kQuestion = "How many stumps are there on this cricket pitch?";
constexpr const char* kWrong = "Not that: try again.";

bool Says(const std::vector<std::string>& words, const std::string& w) {
    return std::find(words.begin(), words.end(), w) != words.end();
}

// Brackets keep the entries apart in a failure message: "Level 9" and a question print as two
// bracketed parts, not one run of text.
std::string Joined(const std::vector<std::string>& words) {
    std::string all;
    for (const std::string& w : words) all += "[" + w + "]";
    return all;
}

TEST(ScreenWords, ALevelTellsItsQuestionThenAWrongTryThenTheWin) {
    TestGame game;
    game.Open(9);
    game.Frames(2);
    std::vector<std::string> words = ScreenWords(*game.engine);
    // The whole list is compared, so an extra entry or a changed order fails too.
    EXPECT_EQ(words, (std::vector<std::string>{"Level 9", kQuestion})) << Joined(words);

    game.Run("tap Plus x3; tap OK; frames 2");
    words = ScreenWords(*game.engine);
    EXPECT_TRUE(Says(words, kWrong)) << Joined(words);
    game.Seconds(3);
    words = ScreenWords(*game.engine);
    EXPECT_FALSE(Says(words, kWrong)) << "the cross has gone: " << Joined(words);

    // The count carries over from the wrong try: three more taps on top of the first three make 6,
    // the right answer.
    game.Run("tap Plus x3; tap OK; wait 3");
    words = ScreenWords(*game.engine);
    EXPECT_TRUE(Says(words, "Well played!")) << Joined(words);
    EXPECT_TRUE(Says(words, "There is a wicket at each end of the pitch: 3 + 3 = 6.")) << Joined(words);
}

TEST(ScreenWords, APanelTellsItsTitleOnlyOnceItIsInView) {
    TestGame game;
    game.Open(9);
    game.Frames(2);
    EXPECT_FALSE(Says(ScreenWords(*game.engine), "Solution")) << "a closed panel says nothing";
    game.Run("tap HintButton; wait 0.5");
    const std::vector<std::string> words = ScreenWords(*game.engine);
    EXPECT_TRUE(Says(words, "Solution")) << Joined(words);
    // The open panel adds its title without silencing the question.
    EXPECT_TRUE(Says(words, kQuestion)) << Joined(words);
}

TEST(ScreenWords, TheMenuTellsTheOpenPanelsTitle) {
    TestGame game;
    game.Open(game.engine->BuildIndexOf("MainMenu"));
    game.Frames(2);
    std::vector<std::string> words = ScreenWords(*game.engine);
    EXPECT_TRUE(words.empty()) << "the panels wait off screen: " << Joined(words);
    game.Run("tap SettingsButton; wait 0.5");
    words = ScreenWords(*game.engine);
    EXPECT_EQ(words, (std::vector<std::string>{"Settings"})) << Joined(words);
}

}  // namespace
}  // namespace googly::test
