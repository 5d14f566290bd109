// Level 54: balls that pop up on a frame count, and the hammer that only springs back.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/ui/Ui.h"
#include "tests/support/TestGame.h"

namespace googly::test {
namespace {

class Whack : public ::testing::Test {
protected:
    void SetUp() override { game.Open(54); }  // the scene's first frame has run

    // Balls whose "goUp" flag is raised.
    std::vector<int> Up() const {
        std::vector<int> up;
        for (int i = 1; i <= 6; ++i)
            if (Anim(i)->GetBool("goUp")) up.push_back(i);
        return up;
    }
    Animator* Anim(int i) const { return game.Find("Ball" + std::to_string(i))->Get<Animator>(); }
    std::string Ball(int i) const { return "Ball" + std::to_string(i); }

    // A finger that goes down on a ball and moves it by `by` canvas units, still held.
    void Grab(int i, Vec2 by) {
        Engine& e = *game.engine;
        finger = game.driver.ScreenPointOf(Ball(i));
        e.QueueInput({RawInput::Kind::PointerDown, 0, finger, {}});
        game.Frames(1);
        finger = finger + by * e.canvasScale();
        e.QueueInput({RawInput::Kind::PointerMove, 0, finger, {}});
        game.Frames(1);
    }
    void LetGo() {
        game.engine->QueueInput({RawInput::Kind::PointerUp, 0, finger, {}});
        game.Frames(1);
    }

    TestGame game;
    Vec2 finger;
};

TEST_F(Whack, TheFirstBallRisesInFrame201AndAllAreDownASecondLater) {
    game.Frames(199);  // frame 200
    EXPECT_TRUE(Up().empty());
    game.Frames(1);
    EXPECT_EQ(Up().size(), 1u);
    game.Seconds(1.05f);
    EXPECT_TRUE(Up().empty());
    game.Frames(200 - 63);  // 63 frames of that second, then up to frame 401
    EXPECT_TRUE(Up().empty());
    game.Frames(1);
    EXPECT_EQ(Up().size(), 1u);
}

TEST_F(Whack, AChoiceWhileABallIsHeldIsSkippedNotSaved) {
    game.Frames(150);
    Grab(2, {0, 120});
    game.Frames(100);  // past frame 201
    EXPECT_TRUE(Up().empty());
    LetGo();
    game.Frames(146);  // up to frame 400: the skipped choice does not come late
    EXPECT_TRUE(Up().empty());
    game.Frames(2);
    EXPECT_EQ(Up().size(), 1u);
}

TEST_F(Whack, ABallLetGoAwayFromTheHammerGoesHomeAndItsHoleAnimatesItAgain) {
    const Vec3 home = game.Find("Ball3")->transform.position();
    Transform& lifted = game.Find("Ball3")->transform;
    lifted.SetLocalPosition({lifted.localPosition().x, lifted.localPosition().y, 2});
    game.Run("drag Ball3 by 0 200");
    SceneObject* ball = game.Find("Ball3");
    EXPECT_EQ(ball->transform.position(), (Vec3{home.x, home.y, 0}));
    EXPECT_EQ(ball->parent()->name, "Hole3");
    EXPECT_TRUE(Anim(3)->enabled);
    EXPECT_FALSE(game.won());
}

TEST_F(Whack, TheHammerDraggedOntoABallSpringsBack) {
    const Vec3 home = game.Find("Hammer")->transform.position();
    game.Run("drag Hammer -> Ball6");
    EXPECT_EQ(game.Find("Hammer")->transform.position(), (Vec3{home.x, home.y, 0}));
    game.Frames(1);
    EXPECT_FALSE(game.won());
}

TEST_F(Whack, ARaisedBallPickedUpStaysWithTheFingerAndGoesHomeWithoutAJump) {
    game.Frames(200);
    ASSERT_EQ(Up().size(), 1u);
    const int i = Up()[0];
    game.Frames(20);  // fully up
    SceneObject* ball = game.Find(Ball(i));
    auto* rect = ball->Get<RectTransform>();
    const Vec2 restInHole = {0, 14};  // the scene's sunk pose
    Grab(i, {30, -50});               // down and aside, clear of the hammer
    const Vec3 held = ball->transform.position();
    game.Seconds(1.2f);  // the flag falls while it is held
    EXPECT_EQ(ball->transform.position(), held);
    LetGo();
    for (int f = 0; f < 30; ++f) {
        game.Frames(1);
        EXPECT_NEAR(rect->anchoredPosition().x, restInHole.x, 0.01) << "frame " << f;
        EXPECT_NEAR(rect->anchoredPosition().y, restInHole.y, 0.01) << "frame " << f;
    }
}

}  // namespace
}  // namespace googly::test
