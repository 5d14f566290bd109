// The fielder that follows the finger (23), the scratch card (57), the
// falling balls (15) and the sunrise (44).
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/ui/Ui.h"
#include "tests/support/SceneFile.h"
#include "tests/support/TestGame.h"

namespace googly::test {
namespace {

// Drives four pointer and falling puzzles with scripted fingers, some in their full level and some
// in a small JSON scene that holds just the objects the script needs. Results are read back as
// canvas positions, label text, image alpha or a count of live objects with a given name. What
// happens inside a long run is watched through the driver's afterFrame callback, which is set
// before the run and taken off after it. Canvas units are 40 to a world unit, and the tests use
// both.
Vec2 CanvasOf(TestGame& g, const char* name) { return g.Find(name)->Get<RectTransform>()->canvasCentre(); }

// --- Level23

const char* kFollow = R"(
    { "name": "A", "rect": { "pos": [-200, -100], "size": [40, 40] } },
    { "name": "B", "rect": { "pos": [150, 50], "size": [40, 40] } },
    { "name": "C", "rect": { "pos": [0, -200], "size": [40, 40] } },
    { "name": "Fielder", "rect": { "pos": [300, 0], "size": [60, 100] }, "image": { "sprite": "fielder_catch", "raycast": false } },
    { "name": "Puzzle", "scripts": [ { "class": "Level23", "obj": "Fielder" } ] })";

struct FollowCase {
    const char* words;
    const char* endsOn;  // the object the fielder ends up on
    const char* name;
};
void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.words; }

class FollowPointer : public ::testing::TestWithParam<FollowCase> {};

TEST_P(FollowPointer, GoesWhereTheFirstTouchIs) {
    // The fielder starts at (300, 0), away from all three markers, so one that never moved would
    // fail each case.
    FrameFixture f(kFollow);
    f.game.Run(GetParam().words);
    Vec2 at = CanvasOf(f.game, "Fielder"), want = CanvasOf(f.game, GetParam().endsOn);
    EXPECT_NEAR(at.x, want.x, 0.01f);
    EXPECT_NEAR(at.y, want.y, 0.01f);
}

// In the last case, letting go of A leaves B as the earliest finger still down. C is pressed later
// and does not take over, so the fielder ends at B's (150, 50).
INSTANTIATE_TEST_SUITE_P(Pointers, FollowPointer,
                         ::testing::Values(FollowCase{"hold A 0.2", "A", "HeldFinger"},
                                           FollowCase{"hold A 0.2; wait 0.5", "A", "StaysWhenLetGo"},
                                           FollowCase{"drag A -> B", "B", "FollowsADrag"},
                                           // The held mouse is the second touch here: the first touch wins.
                                           FollowCase{"press A; press B; release A; press C; frames 3", "B",
                                                      "TouchBeforeMouse"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FollowPointer, NoPointerNoMove) {
    FrameFixture f(kFollow);
    const Vec2 start = CanvasOf(f.game, "Fielder");
    f.game.Seconds(0.5);
    // Compared exactly, unlike the cases above: without a pointer the position must not change
    // even by a rounding error.
    EXPECT_EQ(CanvasOf(f.game, "Fielder").x, start.x);
    EXPECT_EQ(CanvasOf(f.game, "Fielder").y, start.y);
}

// --- ScratchCardEffect

const char* kScratch = R"(
    { "name": "Spot", "rect": { "pos": [-100, -100], "size": [40, 40] } },
    { "name": "Dust", "rect": { "pos": [0, 0], "size": [400, 300] }, "image": { "sprite": "dust_cloud", "raycast": false },
      "scripts": [ { "class": "ScratchCardEffect", "maskPrefab": "Eraser" } ],
      "children": [
        { "name": "Picture", "rect": { "size": [400, 300] }, "image": { "sprite": "crease_overstep", "masked": true, "raycast": false } },
        { "name": "Eraser", "active": false, "rect": { "size": [50, 50] }, "mask": "eraser_mask" } ] })";

int Stamps(const TestGame& g) {
    int n = 0;
    // Stamps carry the template's name, and the template is told apart only by being inactive. If
    // it were ever switched on, each count would be one too high.
    for (auto& o : g.engine->objects())
        if (!o->destroyed() && o->name == "Eraser" && o->activeSelf()) ++n;
    return n;
}

TEST(ScratchCard, AOneFrameClickStampsOnceOnTheNextFrame) {
    FrameFixture f(kScratch);
    // Starts at -1 so that the check for 0 fails if the callback never ran.
    int afterDown = -1;
    int frame = 0;
    f.game.driver.afterFrame = [&] {
        if (++frame == 1) afterDown = Stamps(f.game);
    };
    f.game.Run("tap Spot");
    // The callback refers to locals that are gone before the fixture is destroyed, so it must not
    // stay set.
    f.game.driver.afterFrame = nullptr;
    EXPECT_EQ(afterDown, 0);
    // Five stamp intervals pass with no finger down, so a click that went on repeating would show
    // up as extra stamps.
    f.game.Seconds(1);
    EXPECT_EQ(Stamps(f.game), 1);
}

TEST(ScratchCard, StampsAtThePointerUnderItsOwnObject) {
    FrameFixture f(kScratch);
    f.game.Run("tap Spot");
    for (auto& o : f.game.engine->objects()) {
        if (o->destroyed() || o->name != "Eraser" || !o->activeSelf()) continue;
        EXPECT_EQ(o->parent(), f.game.Find("Dust"));
        // A stamp is a child of Dust, so its place is read in canvas space to compare it with
        // Spot's (-100, -100).
        Vec2 at = o->Get<RectTransform>()->canvasCentre();
        EXPECT_NEAR(at.x, -100, 0.01f);
        EXPECT_NEAR(at.y, -100, 0.01f);
    }
    EXPECT_FALSE(f.game.FindAny("Eraser")->activeSelf()) << "the template itself never plays";
}

// One stamp per 0.2 s (plus up to a frame) while held; none once let go.
TEST(ScratchCard, HoldingStampsEveryFifthOfASecond) {
    FrameFixture f(kScratch);
    f.game.Run("hold Spot 1");
    const int held = Stamps(f.game);
    // One second at 0.2 s a stamp is about 5. One either side allows for where the frames fall at
    // the start and end of the hold.
    EXPECT_GE(held, 4);
    EXPECT_LE(held, 6);
    f.game.Seconds(1);
    EXPECT_EQ(Stamps(f.game), held);
}

// --- Level15

int BallsInPlay(const TestGame& g) {
    int n = 0;
    // Asks for activeInHierarchy, so a ball under a hidden parent does not count as in play.
    for (auto& o : g.engine->objects())
        if (!o->destroyed() && o->name == "CricketBall" && o->activeInHierarchy()) ++n;
    return n;
}

std::string Counter(const TestGame& g) { return g.Find("BallCount")->Get<TextLabel>()->text; }

struct CatchCase {
    const char* words;
    const char* name;
};
void PrintTo(const CatchCase& c, std::ostream* os) { *os << c.words; }

class FallingBallCatch : public ::testing::TestWithParam<CatchCase> {};

// The catch is the finger landing on the ball: a finger that stays still
// while the ball falls on out from under it still has it.
TEST_P(FallingBallCatch, CountsOnceAndTheBallIsGone) {
    TestGame game;
    game.Open(15);
    // Balls drop every two seconds, so at 2.3 s the first is in the air and the second is still
    // 1.7 s away.
    game.Run("wait 2.3");
    ASSERT_EQ(BallsInPlay(game), 1);
    game.Run(GetParam().words);
    // The count goes from 5 to 4. A press counted again on release or while held would leave less.
    EXPECT_EQ(Counter(game), "4");
    EXPECT_EQ(BallsInPlay(game), 0);
}

INSTANTIATE_TEST_SUITE_P(Fingers, FallingBallCatch,
                         ::testing::Values(CatchCase{"tap CricketBall", "QuickTap"},
                                           CatchCase{"press CricketBall; wait 0.2; release CricketBall",
                                                     "FingerThatStaysStill"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FallingBalls, TheSeagullGivesACatchBack) {
    TestGame game;
    game.Open(15);
    game.Run("tap Seagull; tap Seagull");
    // Each tap adds one: 5, 6, 7. The count may rise above where it started.
    EXPECT_EQ(Counter(game), "7");
}

// Uncaught balls land and are cleared; each drop comes down somewhere in the middle column.
TEST(FallingBalls, DropsEveryTwoSecondsAcrossTheMiddle) {
    TestGame game;
    game.Open(15);
    std::set<int> seen;  // by creation order: a freed ball's address may come back
    std::set<float> xs;
    int most = 0;
    // 22 / 40 is 0.55 world units. It is added to the ball's centre below to get its top edge.
    const float ballRadius = 22 / kCanvasUnitsPerWorldUnit;
    const float bandBottom = World(game, "QuestionBand").y -
                             game.Find("QuestionBand")->Get<RectTransform>()->size.y / 2 / kCanvasUnitsPerWorldUnit;
    // Looks after each frame, because a ball can drop and be cleared again within the one long run
    // below.
    game.driver.afterFrame = [&] {
        for (auto& o : game.engine->objects()) {
            if (o->destroyed() || o->name != "CricketBall" || !o->activeInHierarchy()) continue;
            // The insert succeeds only the first time a ball is seen, so the checks inside apply
            // to where it drops in and not to where it has fallen since.
            if (seen.insert(o->creationOrder).second) {
                xs.insert(o->transform.position().x);
                EXPECT_LE(o->transform.position().y + ballRadius, bandBottom) << "the ball drops in under the band";
                EXPECT_EQ(o->parent(), game.Find("SkyPanel"));
                EXPECT_EQ(o->transform.localScale().x, 1);
            }
        }
        most = std::max(most, BallsInPlay(game));
    };
    // Drops at 2, 4, 6, 8, 10 and 12 seconds make six, with half a second to spare before the end.
    game.Seconds(12.5);
    game.driver.afterFrame = nullptr;
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(most, 1) << "a ball that lands is cleared before the next one drops";
    EXPECT_GT(xs.size(), 1u);
    for (float x : xs) {
        // 1.5 world units either side of the centre are 60 canvas units.
        EXPECT_GE(x, -1.5f);
        EXPECT_LE(x, 1.5f);
    }
    EXPECT_FALSE(game.won());
}

// A scene that starts at 0 is won at once, and a catch cannot take it below.
TEST(FallingBalls, StartingAtZeroWinsAndStaysAtZero) {
    FrameFixture f(R"(
        { "name": "BallCount", "rect": { "pos": [300, 200], "size": [80, 40] }, "text": "" },
        { "name": "Catch", "rect": { "pos": [0, 0], "size": [60, 60] }, "image": "ball",
          "button": { "onClick": "Catch.FallingBall" }, "scripts": [ { "class": "BallDestroy" } ] },
        { "name": "Puzzle", "scripts": [ { "class": "Level15", "ballNo": "BallCount", "fallingBall": 0 } ] })");
    // Two frames are far short of the first drop, so the win comes from the starting count alone.
    f.game.Frames(2);
    EXPECT_TRUE(f.game.won());
    f.game.Run("tap Catch");
    // A catch that still counted down would show -1.
    EXPECT_EQ(Counter(f.game), "0");
}

// --- Level44

// The sun that brings play back is in clear sky, not behind the question.
TEST(Sunrise, TheWinningSunIsNotUnderTheQuestionBand) {
    TestGame game;
    game.Open(44);
    game.Run("drag Sun by 0 272");
    // Stops here without a win, since the sun's place matters only once it is the winning one.
    ASSERT_TRUE(game.won());
    const RectTransform* sun = game.Find("Sun")->Get<RectTransform>();
    const RectTransform* band = game.Find("QuestionBand")->Get<RectTransform>();
    const float gap = std::fabs(sun->canvasCentre().y - band->canvasCentre().y);
    // Two boxes are clear of each other vertically when their centres are further apart than half
    // their heights added up: heights of 60 and 80 need a gap over 70.
    EXPECT_GT(gap, (sun->canvasSize().y + band->canvasSize().y) / 2);
}

struct SunCase {
    float canvasY;  // 40 canvas units per world unit
    bool wins;
    float alpha;  // the gloom's alpha, which starts at 0.5 in this scene
    const char* name;
};
void PrintTo(const SunCase& c, std::ostream* os) { *os << c.name; }

class Sunrise : public ::testing::TestWithParam<SunCase> {};

TEST_P(Sunrise, GloomFollowsTheSunAndPlayResumesAboveSevenPointOne) {
    const SunCase& c = GetParam();
    FrameFixture f(R"(
        { "name": "Gloom", "rect": { "size": [800, 600] }, "image": { "color": "#00000080", "raycast": false } },
        { "name": "Sun", "rect": { "pos": [0, )" +
                   std::to_string(c.canvasY) + R"(], "size": [60, 60] }, "image": "sun" },
        { "name": "Puzzle", "scripts": [ { "class": "Level44", "blackScreen": "Gloom", "sun": "Sun" } ] })");
    f.game.Frames(3);
    EXPECT_EQ(f.game.won(), c.wins);
    // The tolerance is tight enough to tell the last two heights apart: their alphas are about
    // 0.041 and 0.027.
    EXPECT_NEAR(f.game.Find("Gloom")->Get<Image>()->color.a, c.alpha, 0.002f);
}

// Above the horizon the alpha is 1 - height / 7.4: canvas 160 is 4 world units, which gives about
// 0.46. At 0 and below it stays at the scene's 128 / 255, where the formula would give 1 or more.
// 284 is exactly 7.1 units and must not win, so the limit itself is outside.
INSTANTIATE_TEST_SUITE_P(Heights, Sunrise,
                         ::testing::Values(SunCase{-40, false, 128 / 255.0f, "BelowTheHorizon"},
                                           SunCase{0, false, 128 / 255.0f, "OnTheHorizon"},
                                           SunCase{160, false, 1 - 4.0f / 7.4f, "Halfway"},
                                           SunCase{284, false, 1 - 7.1f / 7.4f, "ExactlySevenPointOne"},
                                           SunCase{288, true, 1 - 7.2f / 7.4f, "SevenPointTwo"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace googly::test
