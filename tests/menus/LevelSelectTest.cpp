// The boot splash and the level grid, driven through the menu as a player would.
#include <gtest/gtest.h>

#include <optional>

#include "engine/store/PreferenceStore.h"
#include "tests/menus/MenuGame.h"

namespace googly::test {
namespace {

// At 24 buttons a page this makes three pages: 1 to 24, 25 to 48 and 49 to 70.
constexpr int kLevels = 70;

// The two waits bracket the second: still the splash after 0.9 s, the menu by 1.1 s. The empty
// store shows that opening the menu writes no defaults, so a first run can still be told from a
// saved one.
TEST(Splash, HoldsOneSecondThenOpensTheMenuAndStoresNothing) {
    MenuGame game;
    game.Open("splash");
    game.Seconds(0.9f);
    EXPECT_EQ(game.scene(), "splash");
    game.Seconds(0.2f);
    EXPECT_EQ(game.scene(), "MainMenu");
    EXPECT_TRUE(game.store().All().empty());
}

TEST(Splash, ServicesItBringsSurviveIntoTheMenuWithoutCopies) {
    MenuGame game;
    game.Open("splash");
    game.Seconds(1.5f);
    ASSERT_EQ(game.scene(), "MainMenu");
    for (const char* name : {"Sounds", "Music", "TimeService", "AdService"}) {
        int n = 0;
        // Destroyed objects can still be in the engine's list, so they are left out of the count;
        // otherwise a copy that had removed itself could count as a second service.
        for (auto& o : game.engine->objects()) n += !o->destroyed() && o->name == name;
        EXPECT_EQ(n, 1) << name;
    }
    // One fetch from the splash's time service; the menu's copy removed itself.
    EXPECT_EQ(game.time->requests, 1);
}

// Opens the grid and waits for it to slide in.
void OpenGrid(MenuGame& game) { game.Run("tap LevelsButton; wait 0.5"); }

// The mark is one past the last open level, held to the range 1 to 70: 5 opens levels 1 to 4, 71
// opens all 70, and 500 opens no more than that.
struct LockCase {
    std::optional<int> levelAt;  // none: never stored
    int usable;                  // levels 1..usable open
};
void PrintTo(const LockCase& c, std::ostream* os) {
    if (c.levelAt) *os << "levelAt " << *c.levelAt;
    else *os << "levelAt never stored";
}

class GridLocks : public ::testing::TestWithParam<LockCase> {};

TEST_P(GridLocks, ButtonsPastTheUnlockMarkAreLockedAndBadged) {
    MenuGame game;
    if (GetParam().levelAt) game.store().SetInt("levelAt", *GetParam().levelAt);
    game.Open("MainMenu");
    for (int n = 1; n <= kLevels; ++n) {
        const bool open = n <= GetParam().usable;
        const std::string name = "LevelButton" + std::to_string(n);
        // ButtonOf searches every object that is not destroyed, so it also reaches buttons on
        // pages not on show, which the engine's own Find does not return.
        ASSERT_NE(game.ButtonOf(name), nullptr) << name;
        EXPECT_EQ(game.ButtonOf(name)->interactable, open) << name;
        EXPECT_EQ(game.ImageShown("Lock" + std::to_string(n)), !open) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(UnlockMark, GridLocks,
                         // A mark below 2 (a damaged store) still leaves level 1 open.
                         ::testing::Values(LockCase{std::nullopt, 1}, LockCase{-5, 1}, LockCase{0, 1}, LockCase{1, 1},
                                           LockCase{2, 1}, LockCase{5, 4}, LockCase{70, 69}, LockCase{71, 70},
                                           LockCase{500, 70}));

TEST(LevelSelect, AnOpenButtonLoadsItsLevelAndALockedOneDoesNothing) {
    MenuGame game;
    game.store().SetInt("levelAt", 5);
    game.Open("MainMenu");
    OpenGrid(game);
    // With the mark at 5, button 5 is the first locked one and button 4 the last open one. The
    // wait gives a wrongly started level time to load before the scene is compared.
    game.Run("tap LevelButton5; wait 0.2");
    EXPECT_EQ(game.scene(), "MainMenu");
    game.Run("tap LevelButton4");
    EXPECT_EQ(game.engine->currentBuildIndex(), 4);
}

TEST(LevelSelect, ArrowsWheelAndDragTurnPagesUpToTheLastLevel) {
    MenuGame game;
    // A mark past the end opens all 70 levels, which the last tap on LevelButton70 needs.
    game.store().SetInt("levelAt", 100);
    game.Open("MainMenu");
    OpenGrid(game);
    EXPECT_NE(game.engine->Find("LevelButton24"), nullptr);
    EXPECT_EQ(game.engine->Find("LevelButton25"), nullptr);
    EXPECT_EQ(game.Text("PageLabel"), "1 / 3");

    game.Run("tap NextPageButton");
    EXPECT_NE(game.engine->Find("LevelButton25"), nullptr);
    EXPECT_EQ(game.engine->Find("LevelButton1"), nullptr);
    game.Run("tap PrevPageButton");
    EXPECT_NE(game.engine->Find("LevelButton1"), nullptr);

    // Wheel -1 turns forward and 1 turns back, so the drag below starts from page 1, where
    // LevelButton10 is.
    game.Run("wheel -1");
    EXPECT_NE(game.engine->Find("LevelButton48"), nullptr);
    game.Run("wheel 1");
    EXPECT_NE(game.engine->Find("LevelButton24"), nullptr);

    // A sideways drag starting on a button turns the page and does not press the button.
    game.Run("drag LevelButton10 by -200 0");
    // Level 10 is open, so a press that got through would have left the menu. The drag has also
    // turned to page 2, which holds the LevelButton30 swiped next.
    EXPECT_EQ(game.scene(), "MainMenu");
    game.Run("swipe LevelButton30 left 200");
    ASSERT_NE(game.engine->Find("LevelButton70"), nullptr);
    EXPECT_EQ(game.Text("PageLabel"), "3 / 3");
    game.Run("tap NextPageButton");  // the last page stays
    EXPECT_EQ(game.Text("PageLabel"), "3 / 3");
    game.Run("drag LevelButton70 by 200 0");
    EXPECT_EQ(game.Text("PageLabel"), "2 / 3");
    game.Run("swipe LevelButton30 left 200; tap LevelButton70");
    EXPECT_EQ(game.engine->currentBuildIndex(), 70);
}

// The grid is never opened here. With three pages, a wheel step that reached it would change the
// label to 2 / 3.
TEST(LevelSelect, TheWheelLeavesTheGridAloneWhileItIsPutAway) {
    MenuGame game;
    game.Open("MainMenu");
    game.Run("wheel -1");
    EXPECT_EQ(game.Text("PageLabel"), "1 / 3");
}

}  // namespace
}  // namespace googly::test
