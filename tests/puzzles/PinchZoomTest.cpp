// The pinch levels 16, 34, 48 and 55: one zoom shared by four scripts,
// driven by two real touches or the mouse wheel.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "tests/support/SceneFile.h"
#include "tests/support/TestGame.h"

namespace googly::test {
namespace {

// The zoomed pad, with the zoom script on a separate holder. `fields` adds
// to the script's own entry (limits), `scale` is the pad's scene scale.
std::string ZoomScene(const std::string& cls, const std::string& fields, const std::string& scale,
                      const std::string& extra = "") {
    return InLevelFrame(R"({ "name": "Pad", "rect": { "pos": [0, -60], "size": [100, 100] }, "scale": )" + scale +
                        R"(, "image": { "color": "#4CAF50", "raycast": false } },
                    { "name": "Left", "rect": { "pos": [-250, -150], "size": [60, 60] } },
                    { "name": "Right", "rect": { "pos": [250, -150], "size": [60, 60] } },
                    { "name": "Holder", "rect": { "pos": [0, 150], "size": [40, 40] },
                      "collider": { "trigger": true },
                      "scripts": [ { "class": ")" +
                        cls + R"(", "obj": "Pad")" + fields + " } ] }" + extra);
}

// A collider that overlaps the holder's trigger area from the first step.
const char* kToucher = R"(, { "name": "Toucher", "rect": { "pos": [0, 150], "size": [20, 20] },
    "collider": { "trigger": true }, "body": { "type": "kinematic", "gravity": 0 } })";

class Zoomed {
public:
    explicit Zoomed(const std::string& text) : file_(text) { game.OpenFixtureText(file_.path()); }
    Vec3 scale() const { return game.Find("Pad")->transform.localScale(); }

private:
    SceneFile file_;

public:
    TestGame game;
};

struct Gesture {
    const char* words;
    float change;  // of x and y scale, from 1
    const char* name;
};
void PrintTo(const Gesture& c, std::ostream* os) { *os << c.words; }

class PinchGesture : public ::testing::TestWithParam<Gesture> {};

// Level48 has no size test of its own, and with no collider near its area
// nothing here can win: only the zoom acts.
TEST_P(PinchGesture, ChangesTheScaleByTheFingersOrTheWheel) {
    Zoomed s(ZoomScene("Level48", R"(, "zoomOutMin": 0.1, "zoomOutMax": 10)", "[1, 1]"));
    s.game.Run(GetParam().words);
    EXPECT_NEAR(s.scale().x, 1 + GetParam().change, 1e-4);
    EXPECT_NEAR(s.scale().y, 1 + GetParam().change, 1e-4);
    EXPECT_EQ(s.scale().z, 0);
    EXPECT_FALSE(s.game.won());
}

INSTANTIATE_TEST_SUITE_P(
    Words, PinchGesture,
    ::testing::Values(Gesture{"pinch Pad out 100", 1.0f, "SpreadHundredPixels"},
                      Gesture{"pinch Pad in 50", -0.5f, "PinchFiftyPixels"},
                      Gesture{"pinch Left out 100; pinch Right in 100", 0.0f, "OutThenBackIn"},
                      Gesture{"wheel 0.5", -0.5f, "WheelForwardShrinks"}, Gesture{"wheel -2", 2.0f, "WheelBackGrows"},
                      Gesture{"drag Pad by 200 0", 0.0f, "OneFingerNeverZooms"},
                      Gesture{"swipe Pad up 150", 0.0f, "OneFingerSwipe"},
                      Gesture{"hold Left+Right 0.5", 0.0f, "TwoFingersHeldStill"},
                      // A third finger held down: the pinch then has three touches.
                      Gesture{"press Left; pinch Pad out 100; release Left", 0.0f, "ThreeFingersNeverZoom"}),
    [](const auto& info) { return std::string(info.param.name); });

struct StartCase {
    const char* cls;
    const char* fields;
    const char* scale;
    Vec2 expected;
    const char* name;
};
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class ZoomFirstFrame : public ::testing::TestWithParam<StartCase> {};

// No touch, no wheel: the first frame alone pulls the scale into the limits.
TEST_P(ZoomFirstFrame, PullsTheScaleIntoTheLimits) {
    Zoomed s(ZoomScene(GetParam().cls, GetParam().fields, GetParam().scale));
    EXPECT_FLOAT_EQ(s.scale().x, GetParam().expected.x);
    EXPECT_FLOAT_EQ(s.scale().y, GetParam().expected.y);
    EXPECT_EQ(s.scale().z, 0);
    s.game.Frames(10);
    EXPECT_FLOAT_EQ(s.scale().x, GetParam().expected.x);
}

INSTANTIATE_TEST_SUITE_P(
    Defaults, ZoomFirstFrame,
    ::testing::Values(
        StartCase{"Level16", "", "[1, 1]", {2.3f, 2.3f}, "Level16Below"},
        StartCase{"Level16", "", "[1, 5]", {2.3f, 3.1f}, "Level16AxesApart"},
        StartCase{"Level34", "", "[0.1, 0.1]", {0.8f, 0.8f}, "Level34Default"},
        StartCase{"Level48", "", "[0.8, 0.8]", {0, 0}, "Level48Collapses"},
        StartCase{"Level55", "", "[0.01, 9]", {2.3f, 3.1f}, "Level55Both"},
        StartCase{
            "Level55", R"(, "zoomOutMin": 0.02, "zoomOutMax": 3.0)", "[2.5, 2.5]", {2.5f, 2.5f}, "InsideStaysPut"},
        // Limits the wrong way round: the upper one wins, nothing undefined.
        StartCase{"Level48", R"(, "zoomOutMin": 2, "zoomOutMax": 1)", "[1.5, 1.5]", {1, 1}, "LimitsSwapped"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PinchZoom, Level16AtItsLimitNeverPassesItsSizeTestButAContactWins) {
    {
        Zoomed s(ZoomScene("Level16", "", "[2.3, 2.3]"));
        s.game.Run("pinch Pad out 300; wheel -5");
        s.game.Seconds(1.2f);
        EXPECT_FLOAT_EQ(s.scale().x, 3.1f);
        EXPECT_FALSE(s.game.won());
    }
    Zoomed s(ZoomScene("Level16", "", "[2.3, 2.3]", kToucher));
    s.game.Frames(2);
    EXPECT_TRUE(s.game.won());
}

// The stadium takes the ball only once it is a dot, by a tap or a touch.
TEST(PinchZoom, Level55AtItsDefaultLimitsNeverFitsSoNothingWins) {
    {
        Zoomed s(ZoomScene("Level55", "", "[2.5, 2.5]",
                           R"(, { "name": "Stadium", "rect": { "pos": [0, -220], "size": [100, 60] },
                                     "image": { "color": "#C62828" }, "button": { "onClick": "Holder.Stadium" } })"));
        s.game.Run("pinch Pad in 300; wheel 5; tap Stadium");
        s.game.Seconds(1.2f);
        EXPECT_FLOAT_EQ(s.scale().x, 2.3f);
        EXPECT_FALSE(s.game.won());
    }
    Zoomed s(ZoomScene("Level55", "", "[2.5, 2.5]", kToucher));
    s.game.Frames(2);
    EXPECT_FALSE(s.game.won());
}

TEST(PinchZoom, Level55TakesATouchOnlyFromADot) {
    Zoomed s(ZoomScene("Level55", R"(, "zoomOutMin": 0.02, "zoomOutMax": 3.0)", "[2.5, 2.5]", kToucher));
    s.game.Run("wheel 2.4");
    EXPECT_FALSE(s.game.won());
    s.game.Run("wheel 0.1");
    EXPECT_TRUE(s.game.won());
}

struct HeadCase {
    const char* fields;
    const char* scale;
    bool fits;
    const char* name;
};
void PrintTo(const HeadCase& c, std::ostream* os) { *os << c.name; }

class Level48Contact : public ::testing::TestWithParam<HeadCase> {};

// The fit is scale x > zoomOutMax - 0.2 worked in double: with an upper limit
// of 1.0 the float nearest 0.8 (0.800000011920929) lies just above it.
TEST_P(Level48Contact, FitsOnlyAboveTheUpperLimitLessAFifth) {
    Zoomed s(ZoomScene("Level48", GetParam().fields, GetParam().scale, kToucher));
    s.game.Frames(3);
    EXPECT_EQ(s.game.won(), GetParam().fits);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, Level48Contact,
    ::testing::Values(HeadCase{R"(, "zoomOutMin": 0.8, "zoomOutMax": 1.0)", "[0.8, 0.8]", true, "FloatNearestTheLimit"},
                      HeadCase{R"(, "zoomOutMin": 0.5, "zoomOutMax": 1.0)", "[0.79, 0.79]", false, "JustUnder"},
                      HeadCase{R"(, "zoomOutMin": 0.6, "zoomOutMax": 1.4)", "[0.8, 0.8]", false, "ShippedStart"},
                      HeadCase{R"(, "zoomOutMin": 0.6, "zoomOutMax": 1.4)", "[1.4, 1.4]", true, "ShippedBig"},
                      // Left at 0 the head collapses, yet 0 > -0.2: any contact fits.
                      HeadCase{"", "[1, 1]", true, "LimitsLeftAtZero"}),
    [](const auto& info) { return std::string(info.param.name); });

struct LevelCase {
    int level;
    const char* words;
    bool wins;
    const char* name;
};
void PrintTo(const LevelCase& c, std::ostream* os) { *os << "level " << c.level << ": " << c.words; }

class PinchLevel : public ::testing::TestWithParam<LevelCase> {};

// The shipped scenes, on the desktop's wheel and near their thresholds.
TEST_P(PinchLevel, WinsOnlyPastItsThreshold) {
    TestGame game;
    game.Open(GetParam().level);
    game.Run(GetParam().words);
    game.Seconds(1.2f);
    EXPECT_EQ(game.won(), GetParam().wins);
}

INSTANTIATE_TEST_SUITE_P(Scenes, PinchLevel,
                         ::testing::Values(
                             // The bat reaches the ball from about 2.9.
                             LevelCase{16, "wheel -1", true, "Level16Wheel"},
                             LevelCase{16, "wheel -0.5", false, "Level16ShortAt28"},
                             LevelCase{16, "pinch Bat out 70", true, "Level16ReachesAt30"},
                             LevelCase{16, "tap Ball; tap Bat", false, "Level16Taps"},
                             LevelCase{34, "wheel -2; wait 0.5", true, "Level34Wheel"},
                             LevelCase{34, "wheel -1.6; wait 0.5", false, "Level34At17"},
                             LevelCase{48, "wheel -0.6; drag Helmet -> Head", true, "Level48Wheel"},
                             // With the helmet on, the fingers pinch below it.
                             LevelCase{48, "drag Helmet -> Head; pinch Pitch out 80", true, "Level48HelmetFirst"},
                             LevelCase{48, "wheel -0.3; drag Helmet -> Head", false, "Level48HeadTooSmall"},
                             LevelCase{48, "pinch Batsman out 80", false, "Level48NoHelmet"},
                             LevelCase{55, "wheel 2.5; tap Stadium", true, "Level55Wheel"},
                             LevelCase{55, "wheel 2.4; tap Stadium", false, "Level55NotYetADot"},
                             LevelCase{55, "wheel 2.5; wheel -1; tap Stadium", false, "Level55GrownBack"},
                             LevelCase{55, "wheel 2.5", false, "Level55DotWithoutTap"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The sparkle tells the player the dot is small enough before they tap.
TEST(PinchZoom, Level55SparklesExactlyWhileTheBallFits) {
    const std::pair<const char*, bool> steps[] = {
        {"wheel 2.4", false}, {"wheel 0.1", true}, {"wheel -1", false}, {"wheel 1", true}};
    TestGame game;
    game.Open(55);
    EXPECT_FALSE(game.FindAny("Sparkle")->activeSelf());
    for (const auto& [words, shown] : steps) {
        game.Run(words);
        EXPECT_EQ(game.FindAny("Sparkle")->activeSelf(), shown) << words;
    }
}

TEST(PinchZoom, Level34RollsTheBallOnceItPassesTheSize) {
    TestGame game;
    game.Open(34);
    ASSERT_NE(game.Find("FullStop"), nullptr);
    Animator* ball = game.Find("FullStop")->Get<Animator>();
    game.Run("wheel -1.6");
    EXPECT_FALSE(ball->GetBool("isBallMove"));
    game.Run("wheel -0.2");
    EXPECT_TRUE(ball->GetBool("isBallMove"));
    game.Seconds(1.2f);
    EXPECT_TRUE(game.won());
}

}  // namespace
}  // namespace googly::test
