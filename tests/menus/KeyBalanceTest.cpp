// The key balance at its limits, on every screen that pays or shows it.
#include <gtest/gtest.h>

#include <climits>

#include "tests/menus/MenuGame.h"
#include "tests/support/TestGame.h"
#include "tests/support/TestNames.h"

namespace googly::test {
namespace {

// One row: stored goes into the store before the menu opens, words is then played, and keysAfter
// and shown are compared with the stored balance and the label. The two can differ: a stored -5
// stays -5 in the store while the label reads 0.
struct MenuCase {
    const char* label;
    int stored;
    const char* words;
    int keysAfter;
    const char* shown;
};
void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.label; }

// A video or a day 1 claim pays one key, so INT_MAX - 2 ends at INT_MAX - 1, and -5 counts as 0
// and ends at 1.
const MenuCase kMenuCases[] = {
    {"video at the top", INT_MAX, "tap MenuVideoButton; wait 6", INT_MAX, "2147483647"},
    {"claim at the top", INT_MAX, "tap DailyRewardButton; wait 0.5; tap RewardDay1", INT_MAX, "2147483647"},
    {"claim near the top", INT_MAX - 2, "tap DailyRewardButton; wait 0.5; tap RewardDay1", INT_MAX - 1, "2147483646"},
    // A damaged negative balance counts as none, and the repair is stored with the next change.
    {"damaged balance shown", -5, "wait 0.1", -5, "0"},
    {"damaged balance repaired", -5, "tap MenuVideoButton; wait 6", 1, "1"},
};

class MenuKeys : public ::testing::TestWithParam<MenuCase> {};

TEST_P(MenuKeys, NeverWrapNorGoBelowNone) {
    const MenuCase& c = GetParam();
    MenuGame game;
    game.store().SetInt("SolKeyNo", c.stored);
    game.Open("MainMenu");
    game.Run(c.words);
    // No row expects the fallback of 3, so a lost entry fails here too.
    EXPECT_EQ(game.store().GetInt("SolKeyNo", 3), c.keysAfter);
    EXPECT_EQ(game.Text("SolHintText"), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Table, MenuKeys, ::testing::ValuesIn(kMenuCases),
                         [](const auto& info) { return TestName(info.param.label); });

// The same limit on a level's toolbar; only the stored balance is compared here.
TEST(ToolbarKeys, AVideoAtTheTopKeepsTheBalanceThere) {
    TestGame game;
    game.store().SetInt("SolKeyNo", INT_MAX);
    game.OpenFrameOnly(7);
    game.Run("tap VideoButton; wait 4");
    EXPECT_EQ(game.store().GetInt("SolKeyNo", 3), INT_MAX);
}

}  // namespace
}  // namespace googly::test
