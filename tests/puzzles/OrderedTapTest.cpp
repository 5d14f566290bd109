// The ordered-tap levels: biggest-first (19) and the door code (63).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/TestGame.h"

namespace googly::test {
namespace {

bool Shown(const TestGame& g, const std::string& name) { return g.FindAny(name)->activeSelf(); }
bool SamePlace(Vec3 a, Vec3 b) { return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f; }

const std::vector<std::string> kTargets = {"Violet", "Red", "Yellow", "Blue", "Green", "LevelNo", "White"};
// The level label is tapped through the clear button laid over it.
std::string TapOn(const std::string& target) { return "tap " + (target == "LevelNo" ? "LevelNoButton" : target); }

class BiggestFirst : public ::testing::Test {
protected:
    void SetUp() override { game.Open(19); }
    int shownTargets() const {
        int n = 0;
        for (const std::string& t : kTargets) n += Shown(game, t);
        return n;
    }
    SceneObject* cross() const { return game.FindAny("WrongCross"); }
    TestGame game;
};

TEST_F(BiggestFirst, RightTapsHideTheirTargetsOneByOne) {
    for (size_t i = 0; i + 1 < kTargets.size(); ++i) {
        game.Run(TapOn(kTargets[i]));
        EXPECT_FALSE(Shown(game, kTargets[i])) << kTargets[i];
        EXPECT_EQ(shownTargets(), static_cast<int>(kTargets.size() - i - 1));
    }
    EXPECT_FALSE(game.won());
    game.Run("tap White; frames 1");
    EXPECT_TRUE(game.won());
    EXPECT_FALSE(cross()->activeSelf());
}

// Skipping the level label after five right taps: the cross lands on the
// white ball that was tapped, all seven come back, and the order restarts.
TEST_F(BiggestFirst, WrongTapAfterFiveRightShowsAllAgainAndRestartsAtViolet) {
    game.Run("tap Violet; tap Red; tap Yellow; tap Blue; tap Green");
    EXPECT_EQ(shownTargets(), 2);
    game.Run("tap White");
    EXPECT_EQ(shownTargets(), 7);
    EXPECT_TRUE(cross()->activeSelf());
    EXPECT_TRUE(SamePlace(cross()->transform.position(), game.FindAny("White")->transform.position()));
    game.Run("tap Red");  // no longer next
    EXPECT_EQ(shownTargets(), 7);
    game.Run("tap Violet; tap Red; tap Yellow; tap Blue; tap Green; tap LevelNoButton; tap White; frames 1");
    EXPECT_TRUE(game.won());
}

// Wrong taps that overlap all end with the first one's second: a third
// wrong tap after that hide keeps its cross for its own full second.
TEST_F(BiggestFirst, OverlappingWrongTapsEndTogether) {
    game.Run("tap White; wait 0.5; tap Blue");
    EXPECT_TRUE(SamePlace(cross()->transform.position(), game.FindAny("Blue")->transform.position()));
    game.Run("wait 0.55");
    EXPECT_FALSE(cross()->activeSelf());
    game.Run("tap Green; wait 0.5");
    EXPECT_TRUE(cross()->activeSelf()) << "the Blue tap's hide was not cancelled";
    game.Run("wait 0.5");
    EXPECT_FALSE(cross()->activeSelf());
    EXPECT_FALSE(game.won());
}

class DoorCode : public ::testing::Test {
protected:
    void SetUp() override { game.Open(63); }
    std::string lamps() const {
        std::string s;
        for (int i = 0; i < 3; ++i) s += Shown(game, "RedLamp" + std::to_string(i)) ? 'R' : '.';
        s += ' ';
        for (int i = 0; i < 3; ++i) s += Shown(game, "GreenLamp" + std::to_string(i)) ? 'G' : '.';
        return s;
    }
    bool popup() const { return Shown(game, "UmpiresCall"); }
    bool cross1() const { return Shown(game, "WrongCross1"); }
    bool cross2() const { return Shown(game, "WrongCross2"); }
    TestGame game;
};

// One lamp per step of the code: no lamp is left lit to invite a tap too many.
TEST_F(DoorCode, LampsGoOutOnePerRightTap) {
    const std::pair<const char*, const char*> steps[] = {
        {"tap Red", ".RR GGG"},   {"tap Red", "..R GGG"},   {"tap Red", "... GGG"},
        {"tap Green", "... .GG"}, {"tap Green", "... ..G"}, {"tap Green", "... ..."},
    };
    EXPECT_EQ(lamps(), "RRR GGG");
    for (const auto& [word, want] : steps) {
        game.Run(word);
        EXPECT_EQ(lamps(), want) << word;
    }
    game.Run("frames 1");
    EXPECT_TRUE(game.won());
}

struct WrongCase {
    const char* words;
    bool cross1;
    bool cross2;
};

TEST_F(DoorCode, WrongTapsShowTheirCrossAndRestartTheCode) {
    const WrongCase cases[] = {
        {"tap Green", true, false},                       // green before three reds
        {"tap Red x2; tap Green", true, false},           // green too early
        {"tap Red x4", false, true},                      // a fourth red
        {"tap Red x3; tap Green; tap Red", false, true},  // red after a green
        {"tap Red x2; tap Amber", true, false},           // the umpire's call
    };
    for (const WrongCase& c : cases) {
        TestGame g;
        g.Open(63);
        g.Run(c.words);
        EXPECT_EQ(Shown(g, "WrongCross1"), c.cross1) << c.words;
        EXPECT_EQ(Shown(g, "WrongCross2"), c.cross2) << c.words;
        g.Run("wait 0.9");
        EXPECT_FALSE(Shown(g, "WrongCross1") || Shown(g, "WrongCross2")) << c.words;
        g.Run("tap Red x3; tap Green x3; frames 1");
        EXPECT_TRUE(g.won()) << "code did not restart from zero after " << c.words;
    }
}

TEST_F(DoorCode, AllLampsComeBackOnAWrongTap) {
    game.Run("tap Red x3; tap Green x2");
    EXPECT_EQ(lamps(), "... ..G");
    game.Run("tap Amber");
    EXPECT_EQ(lamps(), "RRR GGG");
    EXPECT_TRUE(popup());
}

// The pop-up goes 2 s after a first right green tap, unless the amber lens was
// pressed since the last such check; each check uses the press up.
TEST_F(DoorCode, PopUpIsSparedByTheNextCheckOnly) {
    game.Run("tap Amber; tap Red x3; tap Green; wait 2.1");
    EXPECT_TRUE(popup()) << "the check after the amber press hid it";
    game.Run("tap Red; wait 0.9; tap Red x3; tap Green; wait 1.9");
    EXPECT_TRUE(popup());
    game.Run("wait 0.2");
    EXPECT_FALSE(popup());
}

// The pop-up check also cancels crosses still waiting to go: a wrong tap
// just before it leaves its cross up until another wrong tap clears it.
TEST_F(DoorCode, CheckCancelsAPendingCrossHide) {
    game.Run("tap Red x3; tap Green; wait 1.5; tap Red");
    EXPECT_TRUE(cross2());
    game.Run("wait 2.0");
    EXPECT_TRUE(cross2()) << "the check should have cancelled this cross's hide";
    game.Run("tap Green");
    EXPECT_TRUE(cross1());
    game.Run("wait 0.9");
    EXPECT_FALSE(cross1());
    EXPECT_FALSE(cross2());
}

TEST_F(DoorCode, TapAfterTheWinResetsTheCount) {
    game.Run("tap Red x3; tap Green x3; frames 1");
    EXPECT_TRUE(game.won());
    EXPECT_TRUE(game.controller()->isGameComplete) << "raised again every frame while the code stands";
    game.Run("tap Green; frames 2");
    EXPECT_TRUE(cross1());
    EXPECT_FALSE(game.controller()->isGameComplete);
}

}  // namespace
}  // namespace googly::test
