// Level 33: a physics ball pushed by on-screen controls, a dead zone that
// sends it home, the bat that stops it, and a word that turns solid when dropped.
#include <gtest/gtest.h>

#include "engine/ui/Ui.h"
#include "tests/support/SceneFile.h"
#include "tests/support/TestGame.h"

namespace googly::test {
namespace {

// Puts together small physics scenes from JSON pieces joined by commas, runs them for a set time
// and reads the ball's position, speed and visibility. The scripts and tests find objects by name,
// so a scene with a control also needs the ball from this helper. Most scenes let the ball fall
// onto something; the pushing ones rest it on a floor first. Positions in the JSON are canvas
// units, 40 to a world unit, while the ball is measured in world units.
std::string BallAt(const std::string& pos) {
    return R"({ "name": "Ball", "rect": { "pos": )" + pos +
           R"(, "size": [40, 40] }, "z": 2, "image": { "sprite": "ball", "raycast": false },
               "collider": { "shape": "circle" }, "body": { "type": "dynamic" }, "scripts": [ { "class": "Level33Trigger" } ] })";
}

// The kind goes into the script's button field and sets what the control does. The name is only
// for the test to find it by.
std::string Control(const std::string& name, const std::string& kind, const std::string& pos) {
    return R"({ "name": ")" + name + R"(", "rect": { "pos": )" + pos + R"(, "size": [60, 60] }, "image": "button_round",
               "scripts": [ { "class": "Level33Controls", "canvas": "Canvas", "Ball": "Ball", "speed": 150, "jumpSpeed": 200,
                              "button": ")" +
           kind + R"(" } ] })";
}

// The top edge is at -120 + 20 = -100, just where a ball of radius 20 placed at -80 touches it, so
// the ball starts at rest and not in a fall.
const std::string kFloor =
    R"({ "name": "Floor", "rect": { "pos": [0, -120], "size": [1600, 40] }, "collider": {}, "body": { "type": "static" } })";

struct Scene : FrameFixture {
    using FrameFixture::FrameFixture;
    SceneObject* ball() { return game.Find("Ball"); }
    Vec2 velocity() { return ball()->Get<Rigidbody2D>()->velocity(); }
    bool shown() { return ball()->Get<Image>()->shown; }
};

struct Push {
    const char* words;
    // 1 for right and -1 for left; it gives the expected speed its sign.
    float direction;
};
void PrintTo(const Push& c, std::ostream* os) { *os << c.words; }

class PushOnce : public ::testing::TestWithParam<Push> {};

TEST_P(PushOnce, EveryWayOfPressingGivesOneForceStep) {
    // The ball rests on a long floor; only the press itself pushes.
    Scene s(kFloor + "," + BallAt("[0, -80]") + "," + Control("Left", "LeftB", "[-200, 100]") + "," +
            Control("Right", "RightB", "[-100, 100]"));
    s.game.Seconds(0.5f);
    // Kept to show that dragging a push control does not carry the control along.
    const Vec2 button = s.game.Find("Right")->Get<RectTransform>()->anchoredPosition();
    s.game.Run(GetParam().words);
    // 150 over a step of 0.02 s gives 3 units a second. Floor friction then turns part of that
    // into spin, and a uniform disc that starts out sliding ends up rolling at two thirds of its
    // speed, which is 2.
    s.game.Seconds(1.0f);  // settled into rolling
    // One step of 150 on a unit mass: 3 units a second at first, less once it rolls.
    EXPECT_NEAR(s.velocity().x, GetParam().direction * 2.0f, 0.3f);
    EXPECT_EQ(s.game.Find("Right")->Get<RectTransform>()->anchoredPosition(), button);
}

// Named by index, because the command words contain spaces, which a test name cannot.
INSTANTIATE_TEST_SUITE_P(Presses, PushOnce,
                         ::testing::Values(Push{"tap Right", 1}, Push{"hold Right 1.0", 1},
                                           Push{"drag Right by 120 0", 1}, Push{"tap Left", -1}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST(Level33Controls, AShortAndALongPressPushAlike) {
    auto speedAfter = [](const char* words) {
        Scene s(kFloor + "," + BallAt("[0, -80]") + "," + Control("Right", "RightB", "[-100, 100]"));
        s.game.Seconds(0.5f);
        s.game.Run(words);
        s.game.Seconds(2.0f);
        return s.velocity().x;
    };
    // A force repeated on each step of the hold would leave the second ball far faster.
    EXPECT_NEAR(speedAfter("tap Right"), speedAfter("hold Right 1.5"), 0.02f);
}

// Frames until the ball's image is hidden or shown again.
int FramesUntil(Scene& s, bool shown, int limit = 300) {
    // Steps before it looks, so the result is at least 1 even if the state already matches, and -1
    // means the limit ran out.
    for (int f = 1; f <= limit; ++f) {
        s.game.Frames(1);
        if (s.shown() == shown) return f;
    }
    return -1;
}

const std::string kZone =
    R"({ "name": "Deathzone", "rect": { "pos": [0, -100], "size": [400, 40] }, "collider": { "trigger": true } })";

TEST(Level33Trigger, TheDeadZoneHidesTheBallAndPutsItBackASecondLaterStillMoving) {
    Scene s(kZone + "," + BallAt("[0, 100]"));
    ASSERT_GT(FramesUntil(s, false), 0);
    // Counted from the frame in which the ball was hidden: one second at 60 frames a second.
    EXPECT_NEAR(FramesUntil(s, true), 60, 1);
    // Canvas 100 / 40 is 2.5. The scene gives the ball a z of 2, but it comes back at 0.
    EXPECT_EQ(s.ball()->transform.position(), (Vec3{0, 2.5f, 0}));
    EXPECT_LT(s.velocity().y, -5.0f);  // not stopped
}

TEST(Level33Trigger, TwoEntriesWithinASecondPutTheBallBackOnce) {
    // Two zones 2.5 units apart: the second entry comes well inside the first second.
    Scene s(
        kZone + "," +
        R"({ "name": "Deathzone", "rect": { "pos": [0, -200], "size": [400, 40] }, "collider": { "trigger": true } },)" +
        BallAt("[0, 100]"));
    ASSERT_GT(FramesUntil(s, false), 0);
    int putBack = 0;
    float y = s.ball()->transform.position().y;
    for (int f = 0; f < 90; ++f) {  // the second routine would end in this time
        s.game.Frames(1);
        float now = s.ball()->transform.position().y;
        // Between put-backs the ball only falls, so a rise of over one unit within a single frame
        // can only be a put-back.
        if (now > y + 1.0f) ++putBack;
        y = now;
    }
    EXPECT_EQ(putBack, 1);
}

struct Goal {
    const char* name;
    bool wins;
};
void PrintTo(const Goal& c, std::ostream* os) { *os << c.name; }

class BallMeets : public ::testing::TestWithParam<Goal> {};

TEST_P(BallMeets, OnlyTheLowerCaseBatStopsItDeadAndWins) {
    Scene s(std::string(R"({ "name": ")") + GetParam().name +
            R"(", "rect": { "pos": [0, -100], "size": [200, 40] }, "collider": { "trigger": true } },)" +
            BallAt("[0, 0]"));
    s.game.Seconds(1.0f);
    // Taken once the ball has had time to reach the object. Half a second later a stopped ball is
    // at exactly this spot, while a ball that passed through is more than a unit lower.
    const Vec3 at = s.ball()->transform.position();
    s.game.Seconds(0.5f);
    EXPECT_EQ(s.game.won(), GetParam().wins);
    if (GetParam().wins) EXPECT_EQ(s.ball()->transform.position(), at);
    else EXPECT_LT(s.ball()->transform.position().y, at.y - 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Names, BallMeets, ::testing::Values(Goal{"bat", true}, Goal{"Bat", false}),
                         [](const auto& info) { return std::string(info.param.name); });

const std::string kWord =
    R"({ "name": "Word", "rect": { "pos": [-200, -100], "size": [160, 32] },
         "text": { "value": "BRIDGE", "size": 20, "raycast": true }, "canvasGroup": {}, "collider": {},
         "body": { "type": "kinematic", "gravity": 0 },
         "scripts": [ { "class": "Level33Controls", "canvas": "Canvas", "button": "Text" } ] })";

TEST(Level33Text, TheWordIsNotSolidWhileCarriedAndSolidOnceDropped) {
    {
        // Carried under the falling ball: the ball drops through it.
        Scene s(kWord + "," + BallAt("[0, 100]"));
        // Raw events are used because a drag command also lets go, and here the finger must stay
        // down while the ball falls.
        Engine& e = *s.game.engine;
        Vec2 finger = s.game.driver.ScreenPointOf("Word");
        e.QueueInput({RawInput::Kind::PointerDown, 0, finger, {}});
        s.game.Frames(1);
        // The 200 canvas units carry the word from x -200 to 0, right under the ball. Events take
        // screen points, hence the scale.
        finger = finger + Vec2{200, 0} * e.canvasScale();
        e.QueueInput({RawInput::Kind::PointerMove, 0, finger, {}});
        s.game.Seconds(1.5f);
        // The word's centre is at -2.5, so below -4 the ball has gone right through it.
        EXPECT_LT(s.ball()->transform.position().y, -4.0f);
        e.QueueInput({RawInput::Kind::PointerUp, 0, finger, {}});
        s.game.Frames(1);
    }
    {
        // Dropped there before the ball arrives: the ball lands on it.
        Scene s(kWord + "," + BallAt("[0, 100]"));
        s.game.Run("drag Word by 200 0");
        s.game.Seconds(1.5f);
        // The word's centre, plus half its height (16 / 40), plus the ball's radius (20 / 40): the
        // ball rests at -1.6.
        EXPECT_NEAR(s.ball()->transform.position().y, -2.5f + 0.4f + 0.5f, 0.05f);
    }
}

}  // namespace
}  // namespace googly::test
