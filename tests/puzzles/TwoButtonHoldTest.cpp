// Level 28: both of the umpire's arms held at once is a wide.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/support/TestGame.h"

namespace googly::test {
namespace {

bool SamePlace(Vec3 a, Vec3 b) { return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f; }

class Wide : public ::testing::Test {
protected:
    void SetUp() override { game.Open(28); }
    bool shown(const std::string& n) const { return game.FindAny(n)->activeSelf(); }
    SceneObject* cross() const { return game.FindAny("WrongCross"); }
    bool crossOn(const std::string& n) const {
        return cross()->activeSelf() && SamePlace(cross()->transform.position(), game.FindAny(n)->transform.position());
    }
    TestGame game;
};

// One frame apart: the first arm alone is a no-ball for a frame, then a wide.
// The win leaves the cross up; it goes with the display after letting go.
TEST_F(Wide, ArmsPressedAFrameApartShowTheCrossThenWin) {
    game.Run("press LeftArm");
    EXPECT_TRUE(crossOn("LeftArmOut"));
    EXPECT_TRUE(shown("LeftArmOut"));
    EXPECT_FALSE(game.won());
    game.Run("press RightArm; frames 1");
    EXPECT_TRUE(game.won());
    EXPECT_TRUE(shown("RightArmOut"));
    EXPECT_TRUE(crossOn("LeftArmOut"));
    game.Run("release LeftArm; release RightArm; wait 1.6");
    EXPECT_FALSE(cross()->activeSelf());
    EXPECT_FALSE(shown("LeftArmOut") || shown("RightArmOut"));
}

// After a win, letting go together keeps the wide standing; one finger first
// is a no-ball frame that ends the raising.
TEST_F(Wide, LettingGoAfterTheWin) {
    struct Case {
        const char* words;
        bool stillRaised;
    };
    const Case cases[] = {
        {"hold LeftArm+RightArm 0.2; frames 3", true},
        {"press LeftArm; press RightArm; release RightArm; release LeftArm; frames 3", false},
        {"press LeftArm; press RightArm; release LeftArm; release RightArm; frames 3", false},
        {"hold LeftArm+RightArm 0.2; tap Finger; tap Hat; frames 3", true},  // wrong taps leave a win alone
    };
    for (const Case& c : cases) {
        TestGame g;
        g.Open(28);
        g.Run(c.words);
        EXPECT_TRUE(g.won()) << c.words;
        EXPECT_EQ(g.controller()->isGameComplete, c.stillRaised) << c.words;
    }
}

TEST_F(Wide, OneArmAloneIsANoBallAndClearsAfterLettingGo) {
    game.Run("press LeftArm; wait 2.0");
    // Held: shown every frame, however long.
    EXPECT_TRUE(crossOn("LeftArmOut"));
    game.Run("release LeftArm; wait 1.3");
    EXPECT_TRUE(crossOn("LeftArmOut"));
    game.Run("wait 0.3");
    EXPECT_FALSE(cross()->activeSelf());
    EXPECT_FALSE(shown("LeftArmOut"));
    EXPECT_FALSE(game.won());
}

TEST_F(Wide, FingerAndHatAreWrongAndNeverWin) {
    game.Run("tap Finger");
    EXPECT_TRUE(shown("FingerUp"));
    EXPECT_TRUE(crossOn("FingerUp"));
    game.Run("tap Hat");
    EXPECT_TRUE(shown("HatTipped"));
    EXPECT_TRUE(crossOn("HatTipped"));
    game.Run("wait 1.6");
    EXPECT_FALSE(shown("FingerUp") || shown("HatTipped") || cross()->activeSelf());
    EXPECT_FALSE(game.won());
}

// A tap on the finger while an arm is held: the held arm takes the cross back
// in the same frame's check.
TEST_F(Wide, HeldArmTakesTheCrossBackFromAWrongTap) {
    game.Run("press RightArm; tap Finger");
    EXPECT_TRUE(shown("FingerUp"));
    EXPECT_TRUE(crossOn("RightArmOut"));
    game.Run("release RightArm");
    EXPECT_FALSE(game.won());
}

}  // namespace
}  // namespace googly::test
