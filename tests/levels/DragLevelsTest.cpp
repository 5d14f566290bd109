// The shipped drop-on-target levels: where a piece ends up after a wrong
// drop and after the right one, and the touches they remember on the way.
#include <gtest/gtest.h>

#include "engine/ui/Ui.h"
#include "tests/support/TestGame.h"

namespace googly::test {
namespace {

Vec3 WorldOf(TestGame& g, const char* name) { return g.FindAny(name)->transform.position(); }

void ExpectAt(Vec3 got, Vec3 want) {
    EXPECT_NEAR(got.x, want.x, 0.01);
    EXPECT_NEAR(got.y, want.y, 0.01);
    EXPECT_NEAR(got.z, want.z, 0.01);
}

struct WrongDrop {
    int level;
    const char* words;
    const char* piece;
    const char* endsOn;  // the piece stays on this object; null: back to its start
};
void PrintTo(const WrongDrop& c, std::ostream* os) { *os << "level " << c.level << ": " << c.words; }

class WrongDrops : public ::testing::TestWithParam<WrongDrop> {};

TEST_P(WrongDrops, LeaveThePieceWhereTheLevelSaysAndDoNotWin) {
    const WrongDrop& c = GetParam();
    TestGame game;
    game.Open(c.level);
    const Vec3 start = WorldOf(game, c.piece);
    game.Run(c.words);
    game.Seconds(1.2f);
    EXPECT_FALSE(game.won());
    if (c.endsOn) {
        Vec3 on = WorldOf(game, c.endsOn);
        EXPECT_NEAR(WorldOf(game, c.piece).x, on.x, 0.05);
        EXPECT_NEAR(WorldOf(game, c.piece).y, on.y, 0.05);
    } else {
        ExpectAt(WorldOf(game, c.piece), {start.x, start.y, 0});
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, WrongDrops,
                         ::testing::Values(WrongDrop{1, "drag Ball -> Umpire", "Ball", "Umpire"},
                                           WrongDrop{11, "drag Umpire -> LongLegFielder", "Umpire", "LongLegFielder"},
                                           WrongDrop{29, "drag Biscuit -> Sandwiches", "Biscuit", nullptr},
                                           WrongDrop{50, "drag Ball -> Bat", "Ball", "Bat"},
                                           // Bowled at the stumps: the bat is in the way of all three.
                                           WrongDrop{50, "drag Ball by 360 -150", "Ball", "Stumps"},
                                           WrongDrop{58, "drag Trophy -> CarBoot", "Trophy", nullptr},
                                           WrongDrop{58, "drag Trophy -> BackSeat", "Trophy", nullptr},
                                           WrongDrop{60, "drag SignedBat -> Supporters", "SignedBat", nullptr}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level) + "_" + std::to_string(info.index);
                         });

TEST(Level1, AWrongDropCanBeTriedAgainOnTheHand) {
    TestGame game;
    game.Open(1);
    game.Run("drag Ball -> Umpire");
    game.Frames(2);
    EXPECT_FALSE(game.won());
    game.Run("drag Ball -> BowlerHand");
    game.Frames(2);
    EXPECT_TRUE(game.won());
}

TEST(Level29, TheTeaWinsAtTheFirstDunkEvenIfTheBiscuitIsNotLetGoThere) {
    TestGame game;
    game.Open(29);
    const Vec3 start = WorldOf(game, "Biscuit");
    game.Run("drag Biscuit by 500 90");  // across the tea and on past it
    game.Frames(2);
    EXPECT_TRUE(game.won());
    ExpectAt(WorldOf(game, "Biscuit"), {start.x, start.y, 0});
}

TEST(Level29, ADunkedBiscuitSitsInTheTea) {
    TestGame game;
    game.Open(29);
    game.Run("drag Biscuit -> Tea");
    ExpectAt(WorldOf(game, "Biscuit"), WorldOf(game, "Tea"));
}

TEST(Level50, ABallThatBrushedThePadsIsOutWhereverItIsLetGo) {
    TestGame game;
    game.Open(50);
    game.Run("drag Ball by 560 -180");  // through the pads, let go beyond them
    game.Frames(2);
    EXPECT_TRUE(game.won());
    Vec3 pads = WorldOf(game, "Pads");
    ExpectAt(WorldOf(game, "Ball"), {pads.x, pads.y, 0});
}

// Nothing of the stumps shows round the bat, so there is no stump to bowl at.
TEST(Level50, TheBatHidesAllThreeStumps) {
    TestGame game;
    game.Open(50);
    const RectTransform* stumps = game.Find("Stumps")->Get<RectTransform>();
    const RectTransform* bat = game.Find("Bat")->Get<RectTransform>();
    const Vec2 lo = stumps->canvasCentre() - stumps->canvasSize() / 2,
               hi = stumps->canvasCentre() + stumps->canvasSize() / 2;
    EXPECT_TRUE(bat->Contains(lo) && bat->Contains(hi));
}

TEST(Level58, ATouchOfTheHolderOnTheWayIsRemembered) {
    TestGame game;
    game.Open(58);
    game.Run("drag Trophy by 560 150");  // over the holder and out past the bonnet
    game.Frames(2);
    EXPECT_TRUE(game.won());
    ExpectAt(WorldOf(game, "Trophy"), WorldOf(game, "Holder"));
}

TEST(Level60, TheBatRidesTheFanAndTwoQuickDropsWinOnce) {
    TestGame game;
    game.Open(60);
    int raised = 0;
    bool was = false;
    game.driver.afterFrame = [&] {
        bool now = game.controller()->isGameComplete;
        raised += now && !was;
        was = now;
    };
    game.Run("drag SignedBat -> Fan");
    EXPECT_EQ(game.FindAny("SignedBat")->parent(), game.FindAny("FanHub"));
    EXPECT_TRUE(game.FindAny("FanHub")->Get<Animator>()->GetBool("isFan"));
    EXPECT_TRUE(game.FindAny("Batsman")->Get<Animator>()->GetBool("isCricketor"));
    game.Run("drag SignedBat by 10 0");  // dropped on the fan again within the second
    EXPECT_FALSE(game.won());
    game.Seconds(2.5f);
    EXPECT_TRUE(game.won());
    EXPECT_EQ(raised, 1);
}

}  // namespace
}  // namespace googly::test
