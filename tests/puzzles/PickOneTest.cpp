// The pick-one levels: one right item, and one wrong mark that moves onto
// whichever wrong item was tapped.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "tests/support/SceneFile.h"
#include "tests/support/TestGame.h"

namespace googly::test {
namespace {

struct PickCase {
    int level;
    const char* name;
    const char* right;
    std::vector<const char*> wrongs;  // each is also the object the mark goes to
    int delayFrames;                  // the mark's time up, at 60 frames a second
};

void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }

const PickCase kPicks[] = {
    {2, "ChooseColor", "RedBall", {"OrangeBall", "BlueBall", "GreenBall", "VioletBall", "YellowBall"}, 60},
    {14, "Level14", "Ball", {"Bat", "LegPads", "HandGloves", "Helmet"}, 60},
    {51, "Level51", "Ball", {"Stump", "Helmet", "HandGloves", "Bat"}, 48},
    {46,
     "Level46",
     "BlackPaint",
     {"WhitePaint", "RedPaint", "PinkPaint", "GreenPaint", "BluePaint", "YellowPaint"},
     60},
    {42, "Button42", "SecondHand", {"Hand1", "Hand2", "Hand3", "Hand4"}, 60},
};

bool SamePlace(Vec3 a, Vec3 b) { return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f; }

class PickOne : public ::testing::TestWithParam<PickCase> {
protected:
    void SetUp() override {
        game.Open(GetParam().level);
        game.driver.afterFrame = [this] { shownFrames += mark()->activeSelf(); };
    }
    SceneObject* mark() const { return game.FindAny("WrongCross"); }
    TestGame game;
    int shownFrames = 0;
};

TEST_P(PickOne, MarkStartsHidden) { EXPECT_FALSE(mark()->activeSelf()); }

TEST_P(PickOne, EachWrongItemGetsTheMarkForTheLevelsDelay) {
    for (const char* item : GetParam().wrongs) {
        shownFrames = 0;
        game.Run(std::string("tap ") + item);
        ASSERT_TRUE(mark()->activeSelf()) << item;
        EXPECT_TRUE(SamePlace(mark()->transform.position(), game.FindAny(item)->transform.position())) << item;
        game.Run("wait 1.2");
        EXPECT_FALSE(mark()->activeSelf()) << item;
        EXPECT_NEAR(shownFrames, GetParam().delayFrames, 2) << item;
    }
    EXPECT_FALSE(game.won());
}

// The right tap wins at once and leaves a showing mark to its own routine.
TEST_P(PickOne, RightTapWhileTheMarkShowsWinsAndTheMarkHidesOnTime) {
    game.Run(std::string("tap ") + GetParam().wrongs[0] + "; tap " + GetParam().right);
    EXPECT_TRUE(game.won());
    EXPECT_TRUE(mark()->activeSelf());
    game.Run("wait 1.2");
    EXPECT_TRUE(game.won());
    EXPECT_FALSE(mark()->activeSelf());
    EXPECT_NEAR(shownFrames, GetParam().delayFrames, 2);
}

INSTANTIATE_TEST_SUITE_P(Levels, PickOne, ::testing::ValuesIn(kPicks),
                         [](const auto& info) { return std::string(info.param.name); });

// Second wrong tap half a second after the first; a third after the first hide.
// Without the stop the second routine hides the third tap's mark early; with
// it, the first hide cancels the second routine and the third tap's mark
// gets its full time.
struct OverlapCase {
    int level;
    const char* first;
    const char* second;
    const char* third;
    bool secondRoutineCancelled;
};

TEST(PickOneOverlap, FirstHideEndsTheOthersOnlyWhereTheLevelStopsItsRoutines) {
    const OverlapCase cases[] = {
        {46, "PinkPaint", "BluePaint", "WhitePaint", true},
        {14, "Bat", "Helmet", "LegPads", false},
        {2, "OrangeBall", "VioletBall", "BlueBall", false},
        {51, "Stump", "Bat", "Helmet", true},
    };
    for (const OverlapCase& c : cases) {
        TestGame game;
        game.Open(c.level);
        SceneObject* mark = game.FindAny("WrongCross");
        const float delay = c.level == 51 ? 0.8f : 1.0f;
        int firstFrame = 0, hiddenAt = -1;
        game.driver.afterFrame = [&] {
            if (hiddenAt < 0 && firstFrame && !mark->activeSelf()) hiddenAt = game.driver.framesRun();
        };
        game.Run(std::string("tap ") + c.first);
        firstFrame = game.driver.framesRun();
        game.Run(std::string("wait 0.5; tap ") + c.second);
        EXPECT_TRUE(SamePlace(mark->transform.position(), game.FindAny(c.second)->transform.position()));
        game.Seconds(delay - 0.5f + 0.1f);
        ASSERT_GT(hiddenAt, 0) << c.level;
        // Hidden one delay after the first tap (the tap itself takes three frames).
        EXPECT_NEAR(hiddenAt - firstFrame, static_cast<int>(delay * 60) - 3, 3) << c.level;

        game.Run(std::string("tap ") + c.third);
        ASSERT_TRUE(mark->activeSelf());
        game.Seconds(0.5f);
        EXPECT_EQ(mark->activeSelf(), c.secondRoutineCancelled) << "level " << c.level;
        EXPECT_FALSE(game.won());
    }
}

TEST(PickOneScene, ShortListOrMissingMarkLogsAndLeavesTheMarkAlone) {
    SceneFile scene(R"({ "include": "frame/level.json", "question": "Pick", "solution": "Pick", "objects": [
        { "name": "Bat", "rect": { "pos": [-100, 0], "size": [60, 60] }, "image": "bat", "button": { "onClick": "Puzzle.Wrong", "arg": 0 } },
        { "name": "Helmet", "rect": { "pos": [100, 0], "size": [60, 60] }, "image": "helmet", "button": { "onClick": "Puzzle.Wrong", "arg": 3 } },
        { "name": "Ball", "rect": { "pos": [0, -100], "size": [60, 60] }, "image": "ball", "button": { "onClick": "Puzzle.Right" } },
        { "name": "Stump", "rect": { "pos": [0, -200], "size": [60, 60] }, "image": "stump_single", "button": { "onClick": "Puzzle.Wrong", "arg": -1 } },
        { "name": "WrongCross", "rect": { "pos": [0, 100], "size": [80, 80] }, "image": "wrong_cross" },
        { "name": "Puzzle", "scripts": [ { "class": "Level14", "wrongTick": "WrongCross", "items": ["Bat"] } ] }
    ] })");
    std::vector<std::string> errors;
    int sink = GlobalLog().AddSink([&](LogLevel level, const std::string& l) {
        if (level == LogLevel::Error && l.find("Level14") != std::string::npos) errors.push_back(l);
    });
    TestGame game;
    game.OpenFixtureText(scene.path(), 14);
    SceneObject* mark = game.FindAny("WrongCross");
    const Vec3 start = mark->transform.position();
    game.Run("tap Helmet");  // entry 3 of a list of one
    EXPECT_FALSE(mark->activeSelf());
    EXPECT_TRUE(SamePlace(mark->transform.position(), start));
    EXPECT_EQ(errors.size(), 1u);
    game.Run("tap Stump");  // an entry below the list
    EXPECT_FALSE(mark->activeSelf());
    EXPECT_EQ(errors.size(), 2u);
    game.Run("tap Bat");  // the entry that exists still works
    EXPECT_TRUE(mark->activeSelf());
    game.Run("tap Ball");
    EXPECT_TRUE(game.won());
    GlobalLog().RemoveSink(sink);
}

}  // namespace
}  // namespace googly::test
