// The single-tap and find-all levels: marks, repeated finds, and the levels
// whose scene data is short or odd.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "tests/support/SceneFile.h"
#include "tests/support/TestGame.h"

namespace googly::test {
namespace {

// Uses FindAny because a hidden mark is an inactive object. The name has to exist in the scene, as
// the result is dereferenced without a check.
bool Shown(const TestGame& g, const std::string& name) { return g.FindAny(name)->activeSelf(); }

// Keeps the order of the given names, so a test can compare the result with a whole list and catch
// a mark too many as well as one missing.
std::vector<std::string> ShownOf(const TestGame& g, const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const std::string& n : names)
        if (Shown(g, n)) out.push_back(n);
    return out;
}

// Expected lists have to follow this order, whatever the order of the taps.
const std::vector<std::string> kLevel24Rings = {"BallRing", "BottleRing", "HandRing"};

TEST(Level24, FindingTheSameThingAgainNeverWinsAndKeepsOneRing) {
    TestGame game;
    game.Open(24);
    EXPECT_TRUE(ShownOf(game, kLevel24Rings).empty());
    // Five taps but only two different things, so a level that merely counted taps to three would
    // win here.
    game.Run("tap Bottle x3; tap Ball x2; frames 2");
    EXPECT_FALSE(game.won());
    EXPECT_EQ(ShownOf(game, kLevel24Rings), (std::vector<std::string>{"BallRing", "BottleRing"}));
}

class Level24Orders : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(Level24Orders, TheThreeFindsWinInAnyOrderAndOnlyAfterTheLast) {
    TestGame game;
    game.Open(24);
    const auto& order = GetParam();
    for (size_t i = 0; i < order.size(); ++i) {
        // Checked before each tap, which covers the start and the state after the first and second
        // finds; the win is looked for only after the loop.
        EXPECT_FALSE(game.won()) << "won before finding " << order[i];
        game.Run("tap " + order[i]);
    }
    game.Frames(1);
    EXPECT_TRUE(game.won());
    EXPECT_EQ(ShownOf(game, kLevel24Rings), kLevel24Rings);
}

// Three of the six possible orders, chosen so that each thing comes first once, second once and
// last once.
INSTANTIATE_TEST_SUITE_P(Orders, Level24Orders,
                         ::testing::Values(std::vector<std::string>{"Ball", "Bottle", "Hand"},
                                           std::vector<std::string>{"Hand", "Ball", "Bottle"},
                                           std::vector<std::string>{"Bottle", "Hand", "Ball"}));

// A Level56 scene built for one test: the fan buttons with the given FanNo
// bindings, named Fan<arg> (FanMinus1 for -1), and the given flags and rings.
std::string Level56Scene(const std::vector<int>& args, const std::string& isClicked, int rings) {
    std::string objects, ringList;
    // Spells out the minus sign, so that -1 gives FanMinus1 and the name stays a plain word for
    // the tap command.
    auto name = [](int a) { return a < 0 ? "FanMinus" + std::to_string(-a) : "Fan" + std::to_string(a); };
    // Buttons 60 wide stand 70 apart, which leaves gaps of 10 so that a tap meets one fan only.
    // Eight of them run from x -300 to 190. Each entry ends with a comma because the Puzzle object
    // always follows.
    for (size_t i = 0; i < args.size(); ++i)
        objects += R"({ "name": ")" + name(args[i]) + R"(", "rect": { "pos": [)" + std::to_string(-300 + 70 * int(i)) +
                   R"(, 0], "size": [60, 60] }, "image": { "color": "#FFC83D" },
                      "button": { "onClick": "Puzzle.YellowFanButton", "arg": )" +
                   std::to_string(args[i]) + " } },";
    for (int i = 0; i < rings; ++i) {
        // The rings start inactive and may share one spot, since the tests ask only whether they
        // are shown.
        objects += R"({ "name": "Ring)" + std::to_string(i) +
                   R"(", "active": false, "rect": { "pos": [0, -200], "size": [20, 20] } },)";
        ringList += std::string(i ? ", " : "") + "\"Ring" + std::to_string(i) + "\"";
    }
    // The isClicked text goes in front of "ring" and needs its trailing comma; an empty text
    // leaves the field out altogether.
    return R"({ "include": "frame/level.json", "question": "Q", "solution": "S", "objects": [)" + objects +
           R"({ "name": "Puzzle", "scripts": [ { "class": "Level56", )" + isClicked + R"("ring": [)" + ringList +
           "] } ] } ] }";
}

const char* kSixFlags = R"("isClicked": [false, false, false, false, false, false], )";
const std::vector<std::string> kRings = {"Ring0", "Ring1", "Ring2", "Ring3", "Ring4", "Ring5"};

TEST(Level56, SixTapsOnOneFanNeverWin) {
    TestGame game;
    game.Open(56);
    // As many taps as there are fans, all on one of them: repeats must not add up to a win, and
    // only the ring with that fan's number may appear.
    game.Run("tap YellowFan3 x6; frames 2");
    EXPECT_FALSE(game.won());
    EXPECT_EQ(ShownOf(game, kRings), (std::vector<std::string>{"Ring3"}));
}

TEST(Level56, BindingsOutsideZeroToFiveDoNothing) {
    SceneFile file(Level56Scene({6, -1, 0, 1, 2, 3, 4, 5}, kSixFlags, 6));
    TestGame game;
    game.OpenFixtureText(file.path());
    game.Run("tap Fan6; tap FanMinus1; frames 2");
    EXPECT_TRUE(ShownOf(game, kRings).empty());
    // All valid fans but one. The two taps outside the range must not have counted towards the
    // six, so there is still no win until Fan5.
    game.Run("tap Fan0; tap Fan1; tap Fan2; tap Fan3; tap Fan4");
    game.Frames(2);
    EXPECT_FALSE(game.won());
    game.Run("tap Fan5; frames 1");
    EXPECT_TRUE(game.won());
}

struct ShortData {
    const char* isClicked;
    // How many ring objects are built and listed, which may be fewer than the six fans.
    int rings;
    const char* name;
};
void PrintTo(const ShortData& c, std::ostream* os) { *os << c.name; }

class Level56ShortData : public ::testing::TestWithParam<ShortData> {};

// Scene data with fewer than six flags or rings is a fault of the scene: the
// level must not fall over on it, and too few flags can never win.
TEST_P(Level56ShortData, EveryFanTappedNeitherCrashesNorWinsOnTooFewFlags) {
    SceneFile file(Level56Scene({0, 1, 2, 3, 4, 5}, GetParam().isClicked, GetParam().rings));
    TestGame game;
    game.OpenFixtureText(file.path());
    game.Run("tap Fan0; tap Fan1; tap Fan2; tap Fan3; tap Fan4; tap Fan5; frames 2");
    // An empty fragment counts as six flags, because a scene that leaves the field out can still
    // be won. The std::string on one side makes the second comparison one of text and not of
    // pointers.
    const bool sixFlags = std::string(GetParam().isClicked).empty() || GetParam().isClicked == std::string(kSixFlags);
    EXPECT_EQ(game.won(), sixFlags);
}

// TwoRings is expected to win although four fans have no ring to show; only the short flag list
// rules a win out.
INSTANTIATE_TEST_SUITE_P(Scenes, Level56ShortData,
                         ::testing::Values(ShortData{R"("isClicked": [false, false, false], )", 6, "ThreeFlags"},
                                           ShortData{kSixFlags, 2, "TwoRings"}, ShortData{"", 6, "FlagsLeftOut"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Level26, TheWinComesHalfASecondAfterTheTap) {
    TestGame game;
    game.Open(26);
    // The checks fall at about 0.3 and 0.6 seconds, on either side of the half-second delay. The
    // animator flag is already up at the first.
    game.Run("tap NOT; wait 0.3");
    EXPECT_FALSE(game.won());
    EXPECT_TRUE(game.Find("NOT")->Get<Animator>()->GetBool("Out"));
    game.Run("wait 0.3");
    EXPECT_TRUE(game.won());
}

TEST(Level13, TheRingIsHiddenAtStartThoughTheSceneShowsIt) {
    TestGame game;
    game.Open(13);
    EXPECT_FALSE(Shown(game, "HandRing"));
    game.Run("tap FoamHand; frames 1");
    EXPECT_TRUE(Shown(game, "HandRing"));
    EXPECT_TRUE(game.won());
}

struct SingleTapCase {
    int level;
    const char* button;
    // If set, it is checked to be hidden before the tap as well, so a mark that was visible all
    // along cannot pass.
    const char* mark;      // shown by the tap, or null
    const char* animator;  // object whose flag the tap raises, or null
    // Read only when animator is set, so the two are given together or both left null.
    const char* flag;
};

void PrintTo(const SingleTapCase& c, std::ostream* os) { *os << "level " << c.level; }

class SingleTap : public ::testing::TestWithParam<SingleTapCase> {};

TEST_P(SingleTap, TheRightTapShowsItsEffectAndWins) {
    const SingleTapCase& c = GetParam();
    TestGame game;
    game.Open(c.level);
    if (c.mark) {
        EXPECT_FALSE(Shown(game, c.mark));
    }
    game.Run(std::string("tap ") + c.button + "; frames 1");
    EXPECT_TRUE(game.won());
    if (c.mark) {
        EXPECT_TRUE(Shown(game, c.mark));
    }
    if (c.animator) {
        EXPECT_TRUE(game.FindAny(c.animator)->Get<Animator>()->GetBool(c.flag));
    }
}

// Each level uses one kind of effect: level 8 shows a ring, while in level 10 the tapped hand is
// also the object whose animator flag goes up.
INSTANTIATE_TEST_SUITE_P(Levels, SingleTap,
                         ::testing::Values(SingleTapCase{8, "Flagpole", "StumpRing", nullptr, nullptr},
                                           SingleTapCase{10, "UmpireHand", nullptr, "UmpireHand", "isHand"}));

}  // namespace
}  // namespace googly::test
