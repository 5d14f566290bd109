// The swipe that mirrors the keeper's hand (49), the glove that must cover two
// fingers (49) and the quick taps of 31 and 53, all read from raw touches.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "tests/support/SceneFile.h"
#include "tests/support/TestGame.h"

namespace googly::test {
namespace {

// A held hand, mirrored at the start, and a pad to swipe on elsewhere.
std::string SwipeScene(bool onlyAfterRelease) {
    // The scale of -1 on x is the mirrored start that handX() reads. The flag is spliced in as a
    // bare JSON true or false, so the same scene serves both ways of measuring a swipe.
    return std::string(R"({ "include": "frame/level.json", "question": "Q", "solution": "S", "objects": [
      { "name": "Hand", "rect": { "pos": [200, 0], "size": [160, 200] }, "scale": [-1, 1], "image": "keeper_hand",
        "scripts": [ { "class": "Level49Hand" } ] },
      { "name": "Pad", "rect": { "pos": [-200, -100], "size": [100, 100] }, "image": "grass" },
      { "name": "Puzzle", "scripts": [ { "class": "Level49", "Hand": "Hand", "detectSwipeOnlyAfterRelease": )") +
           (onlyAfterRelease ? "true" : "false") + R"( } ] } ] })";
}

// Members are built in the order they are declared, so file_ has written its scene before game
// exists, and game is destroyed before file_. Moving game above file_ would turn that round.
class SwipeGame {
public:
    explicit SwipeGame(bool onlyAfterRelease) : file_(SwipeScene(onlyAfterRelease)) {
        game.OpenFixtureText(file_.path());
    }
    // The sign tells which way the hand faces: -1 mirrored, as it starts, and 1 turned.
    float handX() { return game.Find("Hand")->transform.localScale().x; }

private:
    SceneFile file_;

public:
    TestGame game;
};

struct SwipeCase {
    const char* words;
    float handX;  // the hand starts at -1
    const char* name;
};
void PrintTo(const SwipeCase& c, std::ostream* os) { *os << c.words; }

class HandSwipe : public ::testing::TestWithParam<SwipeCase> {};

// The comparison is exact because turning the hand only changes the sign of a scale of 1.
TEST_P(HandSwipe, MirrorsTheHandOnlyWhileItIsHeld) {
    SwipeGame s(false);
    s.game.Run(GetParam().words);
    EXPECT_EQ(s.handX(), GetParam().handX);
}

// A swipe must go more than 20 along x, so 21 turns the hand and 20 does not. It must also be more
// sideways than upright: 30 by 30 clears the threshold but fails on the tie. In RightThenLeft the
// second swipe undoes the first, and in OtherFingerWhileHeld one finger stays on the hand while
// another swipes on the pad.
INSTANTIATE_TEST_SUITE_P(
    Moves, HandSwipe,
    ::testing::Values(SwipeCase{"drag Hand by 21 5", 1, "JustOverTheThreshold"},
                      SwipeCase{"drag Hand by 20 5", -1, "ExactlyTheThreshold"},
                      SwipeCase{"drag Hand by 30 30", -1, "Diagonal"}, SwipeCase{"drag Hand by 5 60", -1, "Vertical"},
                      SwipeCase{"drag Hand by 60 0; drag Hand by -60 0", -1, "RightThenLeft"},
                      SwipeCase{"drag Pad by 60 0", -1, "HandNotHeld"},
                      SwipeCase{"press Hand; drag Pad by 60 0; release Hand", 1, "OtherFingerWhileHeld"},
                      SwipeCase{"press Hand; release Hand; drag Pad by 60 0", -1, "AfterTheHandIsLetGo"}),
    [](const auto& info) { return std::string(info.param.name); });

// Whether the hand turned on a frame in which a finger was lifted.
struct FlipFrame {
    bool flipped = false;
    bool onLift = false;
};

// Runs the words and looks at the hand after every frame. The result describes the first frame on
// which the hand is found turned; later frames leave it alone.
FlipFrame WatchFlip(SwipeGame& s, const std::string& words) {
    FlipFrame seen;
    s.game.driver.afterFrame = [&] {
        if (seen.flipped || s.handX() != 1) return;
        seen.flipped = true;
        // Reached only on the frame of the turn, so a finger lifted earlier or later does not set
        // onLift.
        for (const Touch& t : s.game.engine->input().touches())
            if (t.phase == TouchPhase::Ended) seen.onLift = true;
    };
    s.game.Run(words);
    // The callback holds references to seen and s, and seen is gone once this function returns, so
    // the driver must not keep it.
    s.game.driver.afterFrame = nullptr;
    return seen;
}

TEST(HandSwipeAfterRelease, MeasuresTheWholeMoveWhenTheFingerLifts) {
    SwipeGame s(true);
    FlipFrame seen = WatchFlip(s, "press Hand; drag Pad by 100 0; release Hand");
    EXPECT_TRUE(seen.flipped);
    EXPECT_TRUE(seen.onLift);
}

// The same words as in the test above, with only the flag changed, so the differing onLift comes
// from the flag alone.
TEST(HandSwipeAfterRelease, WhileMovingTheHandTurnsBeforeTheLift) {
    SwipeGame s(false);
    FlipFrame seen = WatchFlip(s, "press Hand; drag Pad by 100 0; release Hand");
    EXPECT_TRUE(seen.flipped);
    EXPECT_FALSE(seen.onLift);
}

// Each 12 px step of a slow drag stays under the threshold; only the sum counts.
TEST(HandSwipeAfterRelease, SmallStepsAddUpFromTouchDown) {
    SwipeGame s(true);
    // Two steps of 12 make 24, just past the threshold of 20, while either step alone would fall
    // short.
    s.game.Run("press Hand; drag Pad by 24 0; release Hand");
    EXPECT_EQ(s.handX(), 1);
}

struct GloveCase {
    bool flipFirst;
    float dx;  // canvas units from its start, left of the hand
    bool wins;
    const char* name;
};
void PrintTo(const GloveCase& c, std::ostream* os) { *os << c.name; }

class GloveDrop : public ::testing::TestWithParam<GloveCase> {};

TEST_P(GloveDrop, WornOnlyOverBothFingers) {
    const GloveCase& c = GetParam();
    TestGame game;
    game.Open(49);
    // Read before any swipe or drag, as a glove that is dropped wrongly must come back to exactly
    // this place.
    const Vec3 start = game.Find("Glove")->transform.position();
    if (c.flipFirst) game.Run("swipe Hand right 100");
    // The half second gives a rejected glove time to be back at its start before its position is
    // compared.
    game.Run("drag Glove by " + std::to_string(c.dx) + " 0; wait 0.5");
    EXPECT_EQ(game.won(), c.wins);
    if (!c.wins) {
        Vec3 at = game.Find("Glove")->transform.position();
        EXPECT_FLOAT_EQ(at.x, start.x);
        EXPECT_FLOAT_EQ(at.y, start.y);
    }
}

// With the hand turned, 360 touches the thumb alone and fails, and 400 covers both fingers. A drop
// at 440 still wins because both were covered on the way and one still is at the end; 600 passes
// over both too but ends on neither. Without the turn no distance helps, not even 485.
INSTANTIATE_TEST_SUITE_P(
    Drops, GloveDrop,
    ::testing::Values(
        GloveCase{true, 400, true, "CentredOnTheTurnedHand"}, GloveCase{false, 400, false, "OnTheMirroredHand"},
        // Both fingers of the unturned hand under the glove at once: still the wrong way round.
        GloveCase{false, 485, false, "OverBothFingersOfTheMirroredHand"}, GloveCase{true, 360, false, "ThumbOnly"},
        // Slides over both on the way and ends on the first finger alone.
        GloveCase{true, 440, true, "LeftTheThumbKeptTheFinger"}, GloveCase{true, 600, false, "SlidOffBoth"}),
    [](const auto& info) { return std::string(info.param.name); });

// Pressing without moving must not shift the glove, for instance by centring it on the finger, and
// letting go at the start must not count as a drop on the hand.
TEST(GloveDrop, HeldGloveStaysWhereTheFingerIs) {
    TestGame game;
    game.Open(49);
    const float startX = game.Find("Glove")->transform.position().x;
    game.Run("press Glove");
    game.Frames(10);
    EXPECT_FLOAT_EQ(game.Find("Glove")->transform.position().x, startX);
    game.Run("release Glove");
    EXPECT_FALSE(game.won());
}

struct RhythmCase {
    int level;
    const char* words;
    bool wins;
    const char* name;
};
void PrintTo(const RhythmCase& c, std::ostream* os) { *os << "level " << c.level << ": " << c.words; }

class TapRhythmLevels : public ::testing::TestWithParam<RhythmCase> {};

TEST_P(TapRhythmLevels, CountsQuickSingleFingerTaps) {
    const RhythmCase& c = GetParam();
    TestGame game;
    game.Open(c.level);
    game.Run(c.words);
    // The win comes a second after the last tap that counts, so checking sooner would report a
    // loss for every case.
    game.Run("wait 1.2");
    EXPECT_EQ(game.won(), c.wins);
}

// Level 31 wants two taps and level 53 four. A pause of 0.25 s keeps the count going and one of
// 0.6 s breaks it. In the two-finger cases of level 53, 2 + 1 taps leave the count at three, while
// 2 + 2 reach four, which shows that the tap in between neither adds nor clears.
INSTANTIATE_TEST_SUITE_P(
    Taps, TapRhythmLevels,
    ::testing::Values(
        RhythmCase{31, "tap Captain x2", true, "CaptainDoubleTap"},
        RhythmCase{31, "tap Captain; wait 0.25; tap Captain", true, "CaptainShortPause"},
        RhythmCase{31, "tap Captain; wait 0.6; tap Captain", false, "CaptainLongPause"},
        RhythmCase{31, "tap Captain; wait 0.6; tap Captain x2", true, "CaptainCountStartsAgain"},
        // The limit is on the pause, not on how long the finger rests.
        RhythmCase{31, "hold Captain 1; tap Captain", true, "CaptainLongPressThenTap"},
        RhythmCase{31, "hold Captain+Umpire 0.05; hold Captain+Umpire 0.05", false, "CaptainTwoFingers"},
        // Press and release within one frame count as taps too.
        RhythmCase{31, "click Captain; wait 0.1; click Captain", true, "CaptainTwoClicks"},
        RhythmCase{31, "click Captain; wait 0.6; click Captain", false, "CaptainClicksTooFarApart"},
        RhythmCase{53, "tap Nightwatchman x3", false, "NightwatchmanThreeTaps"},
        RhythmCase{53,
                   "click Nightwatchman; wait 0.1; click Nightwatchman; wait 0.1; "
                   "click Nightwatchman; wait 0.1; click Nightwatchman",
                   true, "NightwatchmanFourClicks"},
        RhythmCase{53, "tap Nightwatchman x2; wait 0.1; click Nightwatchman; wait 0.1; click Nightwatchman", true,
                   "NightwatchmanTapsThenClicks"},
        RhythmCase{53, "tap Nightwatchman x4", true, "NightwatchmanFourTaps"},
        RhythmCase{53, "tap Nightwatchman x3; wait 0.7; tap Nightwatchman", false, "NightwatchmanPauseBeforeTheFourth"},
        // A two-finger tap neither counts nor starts the count again.
        RhythmCase{53, "tap Nightwatchman x2; hold Nightwatchman+Lantern 0.05; tap Nightwatchman", false,
                   "NightwatchmanTwoFingerTapNotCounted"},
        RhythmCase{53, "tap Nightwatchman x2; hold Nightwatchman+Lantern 0.05; tap Nightwatchman x2", true,
                   "NightwatchmanTwoFingerTapNoReset"}),
    [](const auto& info) { return std::string(info.param.name); });

struct TurnCase {
    int level;
    const char* words;
    // The object whose Animator is read, and below it the bool that must be set there.
    const char* animated;
    const char* flag;
};
void PrintTo(const TurnCase& c, std::ostream* os) { *os << "level " << c.level << ": " << c.words; }

class TapRhythmWait : public ::testing::TestWithParam<TurnCase> {};

// The animation starts at once; the win follows a second later.
TEST_P(TapRhythmWait, AnimatesThenWinsASecondLater) {
    // The checks bracket the delay: no win 0.5 s after the taps, a win at 1.2 s.
    const TurnCase& c = GetParam();
    TestGame game;
    game.Open(c.level);
    game.Run(c.words);
    EXPECT_TRUE(game.Find(c.animated)->Get<Animator>()->GetBool(c.flag));
    game.Run("wait 0.5");
    EXPECT_FALSE(game.won());
    game.Run("wait 0.7");
    EXPECT_TRUE(game.won());
}

// The test name is made from the level alone, so a second case for the same level would need a
// different naming, as names within a suite must not repeat.
INSTANTIATE_TEST_SUITE_P(Levels, TapRhythmWait,
                         ::testing::Values(TurnCase{31, "tap Captain x2", "Captain", "isTurn"},
                                           TurnCase{53, "tap Nightwatchman x4", "Nightwatchman", "WakeUp"}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

}  // namespace
}  // namespace googly::test
