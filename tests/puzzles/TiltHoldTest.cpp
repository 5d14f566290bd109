// Tilt, hold and press-and-move levels: 36, 65, 47, 61, 35 and the quarter
// turns of level 5, played through touches, the mouse and the accelerometer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "game/services/AdCard.h"
#include "tests/support/SceneFile.h"
#include "tests/support/TestGame.h"

namespace googly::test {
namespace {

// FindAny's result is used without a check, so the name must exist in the scene.
bool Shown(const TestGame& g, const char* name) { return g.FindAny(name)->activeSelf(); }

// Lines written to the log while it lives.
class LogLines {
public:
    // The sink stores into lines through this, so the object must not move while it is registered.
    // Unlike a filter on a prefix, it keeps everything and leaves the choosing to Count.
    LogLines() {
        sink_ = GlobalLog().AddSink([this](LogLevel level, const std::string& line) {
            lines.push_back({level, line});
        });
    }
    ~LogLines() { GlobalLog().RemoveSink(sink_); }
    // Both the level and the whole text have to match; a line that only contains the text adds
    // nothing. Each comparison is a bool added as 0 or 1.
    int Count(const std::string& text, LogLevel level) const {
        int n = 0;
        for (auto& [l, s] : lines) n += (l == level && s == text);
        return n;
    }
    std::vector<std::pair<LogLevel, std::string>> lines;

private:
    int sink_;
};

// --- Level36 and Level65Hold: the tilt drives a body along one axis -------

struct TiltCase {
    const char* words;
    float expected;  // world units on the moving axis
    const char* name;
};
void PrintTo(const TiltCase& c, std::ostream* os) { *os << c.words; }

class Level36Tilt : public ::testing::TestWithParam<TiltCase> {};

// A ball with nothing to touch, so only the tilt and the limits act.
TEST_P(Level36Tilt, MovesUpOrDownWithinTheCamera) {
    // Zero gravity and a trigger collider leave the tilt as the only thing that moves the ball. At
    // canvas x 40 it sits at world x 1, which is why the check on x below expects 1: the sideways
    // axis must stay untouched.
    FrameFixture f(R"({ "name": "Ball", "rect": { "pos": [40, 0], "size": [40, 40] },
                   "collider": { "shape": "circle", "trigger": true }, "body": { "gravity": 0 },
                   "scripts": [ { "class": "Level36" } ] })");
    f.game.Run(GetParam().words);
    EXPECT_NEAR(World(f.game, "Ball").y, GetParam().expected, 0.05f);
    EXPECT_NEAR(World(f.game, "Ball").x, 1.0f, 1e-4f);
    EXPECT_FALSE(f.game.won());
}

// Three seconds of full tilt are enough to reach the limit, so 7.5 is where the ball is stopped
// and not merely how far it got. Backwards the limit is its own starting height, here 0.
INSTANTIATE_TEST_SUITE_P(Tilts, Level36Tilt,
                         ::testing::Values(TiltCase{"tilt 0 1 3", 7.5f, "FullForwardStopsAtTheTop"},
                                           TiltCase{"tilt 0 -1 3", 0.0f, "FullBackRestsWhereItLay"},
                                           TiltCase{"tilt 0.9 0 1", 0.0f, "SidewaysDoesNothing"},
                                           TiltCase{"frames 60", 0.0f, "LyingFlat"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Tilted back, the ball stays on the pond bed, above the banner.
TEST(Level36, TiltedBackTheBallStaysInView) {
    TestGame game;
    game.Open(36);
    const float bed = World(game, "Ball").y;
    game.Run("tilt 0 -1 3");
    EXPECT_NEAR(World(game, "Ball").y, bed, 1e-3f);
    // The view ends at -7.5, and the banner's height is turned from canvas into world units and
    // added to get its upper edge. The 0.5 is the ball's radius, so its lowest point is compared,
    // not its centre.
    EXPECT_GT(bed - 0.5f, -7.5f + AdCard::kBannerHeight / kCanvasUnitsPerWorldUnit)
        << "the ball's lower half is under the banner";
    EXPECT_FALSE(game.won());
}

TEST(Level36, TheHandWinsAndHoldsTheBallWhereverThePhoneTurnsNext) {
    TestGame game;
    game.Open(36);
    game.Run("tilt 0 0.4 1.5");
    // Stops the test if there is no win, since the height read next would then not be the place
    // where the ball was caught.
    ASSERT_TRUE(game.won());
    float caught = World(game, "Ball").y;
    game.Run("tilt 0 -1 1");
    EXPECT_NEAR(World(game, "Ball").y, caught, 1e-3f);
}

struct CoverCase {
    const char* words;
    float poster, ticket;  // world x afterwards; both start at -2
    const char* name;
};
void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.words; }

class Level65Slide : public ::testing::TestWithParam<CoverCase> {};

// Both objects are checked on both axes: x for how far each slid, y to show that neither left its
// row.
TEST_P(Level65Slide, APinnedPosterStaysAndTheTicketSlidesAlone) {
    TestGame game;
    game.Open(65);
    game.Run(GetParam().words);
    EXPECT_NEAR(World(game, "PostCover").x, GetParam().poster, 0.1f);
    EXPECT_NEAR(World(game, "Ticket").x, GetParam().ticket, 0.1f);
    EXPECT_NEAR(World(game, "PostCover").y, 0, 1e-3f);
    EXPECT_NEAR(World(game, "Ticket").y, 0, 1e-3f);
}

// A tilt of 0.3 for 0.6 s carries a free object 3.6 units, from -2 to 1.6. In
// ReleasedPosterSlidesAgain the poster is pinned during the first tilt, so only the ticket gets to
// 1.6; the opposite tilt then takes both back by 3.6, the poster to -5.6 and the ticket to -2.
INSTANTIATE_TEST_SUITE_P(
    Words, Level65Slide,
    ::testing::Values(CoverCase{"tilt 0.3 0 0.6", 1.6f, 1.6f, "TogetherWhenFree"},
                      CoverCase{"press PostCover; tilt 0.3 0 0.6; release PostCover", -2, 1.6f, "HeldPosterStays"},
                      CoverCase{"press PostCover; tilt -1 0 2", -2, -7.5f, "TicketStopsAtTheEdge"},
                      CoverCase{"press PostCover; tilt 0.3 0 0.6; release PostCover; tilt -0.3 0 0.6", -5.6f, -2,
                                "ReleasedPosterSlidesAgain"},
                      CoverCase{"tilt 0 1 1", -2, -2, "ForwardTiltDoesNothing"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Level65, TheTicketIsOnlyReachableOnceItIsClearOfThePoster) {
    TestGame game;
    game.Open(65);
    game.Run("tilt 0.3 0 0.6");
    // The tap is expected to throw. Reaching the next line means the ticket could be touched, so
    // the failure is recorded there by hand.
    try {
        game.Run("tap Ticket");
        ADD_FAILURE() << "the ticket was reached behind the poster";
    } catch (const DriverError& e) {
        EXPECT_STREQ(e.what(), "Ticket is covered by PostCover");
    }
    // A tap on the poster lands on the same spot as the ticket behind it and must not pass through
    // to win.
    game.Run("tap PostCover");
    game.Seconds(1.2f);
    EXPECT_FALSE(game.won());
    // Both stand at 1.6 by now. Pinning the poster there while the ticket slides back to -2 puts
    // 3.6 units between them, so the tap finds the ticket uncovered.
    game.Run("press PostCover; tilt -0.3 0 0.6; release PostCover; tap Ticket");
    game.Seconds(1.2f);
    EXPECT_TRUE(game.won());
}

// --- Level47: long press, copy, paste -------------------------------------

// Presses on NAME and moves the finger one pixel every frame.
void MovingHold(TestGame& g, const char* name, int frames) {
    Vec2 p = g.driver.ScreenPointOf(name);
    g.engine->QueueInput({RawInput::Kind::PointerDown, 0, p, {}});
    g.Frames(1);
    for (int i = 1; i <= frames; ++i) {
        // The offset alternates between 1 and -1, so no two frames in a row share a position, yet
        // the finger never strays more than a pixel from p and stays on the object.
        g.engine->QueueInput({RawInput::Kind::PointerMove, 0, p + Vec2{0, static_cast<float>(i % 2 ? 1 : -1)}, {}});
        g.Frames(1);
    }
    // The finger lifts at the point where it went down, and two frames run so that the release is
    // handled before the caller looks.
    g.engine->QueueInput({RawInput::Kind::PointerUp, 0, p, {}});
    g.Frames(2);
}

TEST(Level47, AStillFingerCountsTwiceAFrameAMovingOneOnce) {
    struct Case {
        const char* name;
        bool moving;
        int frames;
        bool copyShown;
    };
    // More than 100 steps are needed: 51 still frames, 101 moving ones.
    for (Case c : {Case{"still50", false, 49, false}, Case{"still52", false, 52, true},
                   Case{"moving90", true, 90, false}, Case{"moving105", true, 105, true}}) {
        SCOPED_TRACE(c.name);
        // A new game for each case, so that no count is carried over from the case before.
        TestGame game;
        game.Open(47);
        if (c.moving) {
            MovingHold(game, "Batsman", c.frames);
        } else {
            game.Run("press Batsman; frames " + std::to_string(c.frames) + "; release Batsman");
        }
        EXPECT_EQ(Shown(game, "CopyBubble"), c.copyShown);
    }
}

TEST(Level47, OnlyAPressThatBeganOnTheBatsmanCounts) {
    TestGame game;
    game.Open(47);
    // Both holds last far longer than the batsman would need, so only the place of the press can
    // keep the bubble away.
    game.Run("hold Umpire 3; hold Grass 2");
    EXPECT_FALSE(Shown(game, "CopyBubble"));
    // Sliding onto the batsman from elsewhere is not a press on him either.
    game.Run("drag Umpire -> Batsman; tap Batsman x3");
    EXPECT_FALSE(Shown(game, "CopyBubble"));
}

TEST(Level47, CopyStaysShownPastTheCountsRestart) {
    TestGame game;
    game.Open(47);
    // Four seconds take the count well past 100 and through its restart, which must not hide the
    // bubble again.
    game.Run("hold Batsman 4");
    EXPECT_TRUE(Shown(game, "CopyBubble"));
    EXPECT_FALSE(Shown(game, "PasteBubble"));
    game.Run("tap Copy");
    // The second bubble answers to the tap on Copy, not to the long press: it was still hidden
    // just before.
    EXPECT_TRUE(Shown(game, "PasteBubble"));
    EXPECT_FALSE(game.won());
    game.Run("tap Paste");
    game.Seconds(1.2f);
    EXPECT_TRUE(Shown(game, "SecondBatsman"));
    EXPECT_TRUE(game.won());
}

TEST(Level47, PasteWinsWithoutCopyAndAShortListIsNoCrash) {
    // The buttons list holds a single entry, fewer than the level's own scene provides. Copy and
    // Paste must cope with the entries that are not there, Paste must still win, and the one
    // object listed must stay hidden.
    FrameFixture f(R"({ "name": "Paste", "rect": { "pos": [0, 0], "size": [100, 60] }, "image": { "color": "#FFF8E7" },
                   "button": { "onClick": "Puzzle.Paste" } },
                 { "name": "Copy", "rect": { "pos": [0, -100], "size": [100, 60] }, "image": { "color": "#FFF8E7" },
                   "button": { "onClick": "Puzzle.Copy" } },
                 { "name": "Only", "active": false, "rect": { "size": [10, 10] } },
                 { "name": "Puzzle", "scripts": [ { "class": "Level47", "buttons": ["Only"] } ] })");
    f.game.Run("tap Copy; tap Paste");
    f.game.Seconds(1.2f);
    EXPECT_TRUE(f.game.won());
    EXPECT_FALSE(Shown(f.game, "Only"));
}

// --- Level61: both hands at once -------------------------------------------

struct HandsCase {
    const char* words;
    bool wins;
    const char* name;
};
void PrintTo(const HandsCase& c, std::ostream* os) { *os << c.words; }

class Level61Hands : public ::testing::TestWithParam<HandsCase> {};

// The wait of 1.2 s outlasts the second between the hands rising and the win, so a false result
// means no win was started.
TEST_P(Level61Hands, OnlyBothHeldTogetherWin) {
    TestGame game;
    game.Open(61);
    game.Run(GetParam().words);
    game.Seconds(1.2f);
    EXPECT_EQ(game.won(), GetParam().wins);
}

// What matters is that the two presses overlap, not that they begin together. In
// OneHeldThenTheOther the left hand is already down when the right joins, and an overlap of 0.05 s
// is enough; the win still comes after the fingers have gone.
INSTANTIATE_TEST_SUITE_P(
    Words, Level61Hands,
    ::testing::Values(HandsCase{"hold LeftHand 2", false, "LeftAlone"},
                      HandsCase{"hold RightHand 2", false, "RightAlone"},
                      HandsCase{"hold LeftHand 0.5; hold RightHand 0.5", false, "OneAfterTheOther"},
                      HandsCase{"press LeftHand; hold RightHand 0.1; release LeftHand", true, "OneHeldThenTheOther"},
                      HandsCase{"hold LeftHand+RightHand 0.05", true, "ReleasedWithinTheSecond"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Level61, TheWinComesASecondAfterTheHandsRise) {
    TestGame game;
    game.Open(61);
    game.Run("hold LeftHand+RightHand 0.1");
    // Both flags are read straight after the short hold, before the win, so the animation must
    // start without waiting for it.
    EXPECT_TRUE(game.FindAny("LeftHand")->Get<Animator>()->GetBool("isHandRise"));
    EXPECT_TRUE(game.FindAny("RightHand")->Get<Animator>()->GetBool("isHandRise"));
    EXPECT_FALSE(game.won());
    game.Seconds(1.0f);
    EXPECT_TRUE(game.won());
}

// --- Level35: the arrows roll the ball --------------------------------------

TEST(Level35, TwoArrowsHeldMoveTheBallBothWaysAndAWallSendsItBack) {
    // The diagonal move at the start also puts the ball off its starting x, so the first jump back
    // has to restore both coordinates.
    TestGame game;
    game.Open(35);
    Vec3 start = World(game, "Ball");
    game.Run("hold Up+Right 0.3");
    Vec3 moved = World(game, "Ball");
    EXPECT_GT(moved.x - start.x, 0.5f);
    // Equal distances on x and y show that the arrows add up and neither takes precedence.
    EXPECT_NEAR(moved.x - start.x, moved.y - start.y, 1e-3f);
    // Held up, it meets the hedge above again and again: each time it jumps
    // back to the start and never gets past.
    game.Run("press Up");
    int jumpsBack = 0;
    float last = World(game, "Ball").y;
    for (int i = 0; i < 180; ++i) {
        game.Frames(1);
        float y = World(game, "Ball").y;
        EXPECT_LT(y, -2.4f);  // the hedge across at canvas y -110
        // With only Up held the ball can do nothing but rise, so a lower y than on the last frame
        // can only be a jump back.
        if (y < last) {
            ++jumpsBack;
            // The tolerance is wider than the one for x because the ball may already have begun to
            // climb again within the frame of the jump.
            EXPECT_NEAR(y, start.y, 0.06f);
            EXPECT_NEAR(World(game, "Ball").x, start.x, 1e-3f);
        }
        last = y;
    }
    game.Run("release Up");
    // One jump could be a single reset; two show that the ball sets off and is sent back again
    // while the arrow stays held.
    EXPECT_GE(jumpsBack, 2);
    game.Seconds(1.2f);
    EXPECT_FALSE(game.won());
}

// --- Rotate: quarter turns ----------------------------------------------------

TEST(Rotate, StartingAt180CountsOneSilentTurnAndPressesDuringATurnWaitForIt) {
    // Created before the game so that lines written while the level opens are caught as well.
    LogLines log;
    TestGame game;
    game.Open(5);
    SceneObject* card = game.FindAny("Card");
    EXPECT_FLOAT_EQ(card->transform.localEuler().z, -180);
    // The second tap lands while the first quarter turn is still going.
    game.Run("tap TurnButton x2; wait 0.1");
    // Strictly between the two angles: the first turn is under way, and the second tap has neither
    // been added to it nor restarted it.
    EXPECT_GT(card->transform.localEuler().z, -180);
    EXPECT_LT(card->transform.localEuler().z, -90);
    EXPECT_FALSE(game.won());
    game.Run("wait 0.9");
    // The tap that waited has now been carried out too: -180 to -90, then -90 to 0, where the card
    // stands upright.
    EXPECT_FLOAT_EQ(card->transform.localEuler().z, 0);
    EXPECT_TRUE(game.won());
    EXPECT_GE(log.Count("dadadad", LogLevel::Debug), 1);
    // Won: the control turns nothing more.
    game.Run("tap TurnButton x3; wait 2");
    EXPECT_FLOAT_EQ(card->transform.localEuler().z, 0);
}

TEST(Rotate, ThreeCompletedTurnsWinWithoutStandingUpright) {
    LogLines log;
    // The card starts upside down and gets a single turn, so it can never stand upright here. With
    // speed 180 a quarter turn takes 90 / 180 = 0.5 s, which the wait of 0.7 covers.
    FrameFixture f(R"({ "name": "Card", "rect": { "pos": [0, 40], "size": [90, 110] }, "rotation": -180,
                   "image": { "color": "#FFF8E7" },
                   "scripts": [ { "class": "Rotate", "speed": 180, "rotateStep": 2 } ] },
                 { "name": "Turn", "rect": { "pos": [0, -200], "size": [80, 80] }, "image": { "color": "#E9D9B4" },
                   "button": { "onClick": "Card.RotateButton" } })");
    // A few frames without a tap: the scene's rotateStep of 2 must not win by itself.
    f.game.Frames(5);
    EXPECT_FALSE(f.game.won());
    f.game.Run("tap Turn; wait 0.7");
    EXPECT_FLOAT_EQ(f.game.FindAny("Card")->transform.localEuler().z, -90);
    f.game.Seconds(1.2f);
    EXPECT_TRUE(f.game.won());
    // The line that accompanies the upright win in the test above must be absent, which shows that
    // this win came about the other way.
    EXPECT_EQ(log.Count("dadadad", LogLevel::Debug), 0);
}

}  // namespace
}  // namespace googly::test
