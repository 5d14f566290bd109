// The shake detector of levels 4 and 68, fed through the engine's motion
// input as the phone's accelerometer would feed it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "tests/support/SceneFile.h"
#include "tests/support/TestGame.h"

namespace googly::test {
namespace {

// The reading of a phone lying flat and still: one g along -z and nothing on the other axes.
constexpr Vec3 kRest{0, 0, -1};

// This only queues the reading. A frame has to run before the game takes it in, so callers step
// frames afterwards.
void Feel(TestGame& g, Vec3 a) { g.engine->QueueInput({RawInput::Kind::Acceleration, 0, {}, a}); }

bool StarsShown(const TestGame& g) {
    return g.FindAny("Star1")->activeSelf() || g.FindAny("Star2")->activeSelf() || g.FindAny("Star3")->activeSelf();
}

// Counts the detector's debug lines while it lives.
class ShakeLines {
public:
    // The sink captures this, so the object must stay where it was built until the destructor
    // takes the sink out again.
    ShakeLines() {
        sink_ = GlobalLog().AddSink([this](LogLevel level, const std::string& line) {
            // With a start position of 0, rfind can match only at the front, so a line that merely
            // contains the prefix further on is not counted.
            if (line.rfind(kPrefix, 0) == 0) lines.push_back({level, line});
        });
    }
    ~ShakeLines() { GlobalLog().RemoveSink(sink_); }
    static constexpr const char* kPrefix = "Shake event detected at time ";
    std::vector<std::pair<LogLevel, std::string>> lines;

private:
    int sink_;
};

struct Held {
    Vec3 g;
    const char* name;
};
void PrintTo(const Held& c, std::ostream* os) { *os << c.name; }

class ShakeHeldStill : public ::testing::TestWithParam<std::tuple<int, Held>> {};

// The phone is already held this way when the level starts.
TEST_P(ShakeHeldStill, NeverTriggers) {
    auto [level, held] = GetParam();
    TestGame game;
    // The frame run before Open takes in the reading, so the level begins in this pose instead of
    // seeing the phone turn into it. FaceDown, for one, lies 2 g away from kRest.
    Feel(game, held.g);
    game.Frames(1);
    game.Open(level);
    game.Seconds(2);
    EXPECT_FALSE(game.won());
}

// Two levels times five poses give ten tests, with names such as Level4Flat. Each pose is a vector
// of length 1, as a still phone feels gravity alone; for Tilted45, 0.7071 squared twice adds up to
// about 1.
INSTANTIATE_TEST_SUITE_P(
    Angles, ShakeHeldStill,
    ::testing::Combine(::testing::Values(4, 68),
                       ::testing::Values(Held{kRest, "Flat"}, Held{{0, 0, 1}, "FaceDown"}, Held{{0, -1, 0}, "Upright"},
                                         Held{{0.7071f, 0, -0.7071f}, "Tilted45"}, Held{{-1, 0, 0}, "OnItsSide"})),
    [](const auto& info) { return "Level" + std::to_string(std::get<0>(info.param)) + std::get<1>(info.param).name; });

struct Threshold {
    float x;  // one frame's reading on x, from rest
    bool shakes;
    const char* name;
};
void PrintTo(const Threshold& c, std::ostream* os) { *os << c.name; }

class ShakeThreshold : public ::testing::TestWithParam<Threshold> {};

// From rest the filtered value takes 1/60 of the jump, so a reading of x
// leaves it by x * 59/60. These two floats straddle a departure of exactly 2 g.
TEST_P(ShakeThreshold, ADepartureOfExactlyTwoGCounts) {
    // z stays at -1 throughout, so the whole departure from rest lies on x.
    TestGame game;
    game.Open(4);
    game.Frames(3);
    Feel(game, {GetParam().x, 0, -1});
    game.Frames(2);
    EXPECT_EQ(game.won(), GetParam().shakes);
}

// The turning point is 2 * 60/59, about 2.0338983. The two values are neighbouring floats, about
// 2.0338981 and 2.0338984, written in hex so that no decimal rounding can move them to the same
// side.
INSTANTIATE_TEST_SUITE_P(Readings, ShakeThreshold,
                         ::testing::Values(Threshold{0x1.0456c6p+1f, false, "JustUnder"},
                                           Threshold{0x1.0456c8p+1f, true, "Exactly"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TiltCase {
    const char* words;
    bool shakes;
};
void PrintTo(const TiltCase& c, std::ostream* os) { *os << c.words; }

class ShakeAgainstTilt : public ::testing::TestWithParam<TiltCase> {};

TEST_P(ShakeAgainstTilt, OnlyAJumpOfTwoGFromTheFilteredValueCounts) {
    TestGame game;
    game.Open(68);
    game.Run(GetParam().words);
    game.Frames(2);
    EXPECT_EQ(game.won(), GetParam().shakes);
    EXPECT_EQ(StarsShown(game), GetParam().shakes);
}

// The length of the jump counts, not its largest axis: 1.5 on both x and y is 2.12 g, and 59/60 of
// that is still 2.09. With 1 on both it is only 1.41 g, and 2 on one axis leaves 1.97.
INSTANTIATE_TEST_SUITE_P(Words, ShakeAgainstTilt,
                         ::testing::Values(TiltCase{"tilt 0.4 0.4 2", false},  // the desktop's arrow keys
                                           TiltCase{"tilt 1 1 1", false},
                                           TiltCase{"tilt 2 0 1", false},  // 2 g less the filter's first step
                                           TiltCase{"tilt 1.5 1.5 0.5", true}, TiltCase{"shake", true}));

TEST(Shake, EachShakeFlipsTheCoinWinsAndLogsOnceAndAgainDuringTheWin) {
    ShakeLines log;
    TestGame game;
    game.Open(4);
    game.Run("shake; frames 5");
    EXPECT_TRUE(game.won());
    EXPECT_TRUE(game.Find("Coin")->Get<Animator>()->GetBool("Flip"));
    // An assertion that stops the test, because the next lines read lines[0].
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, LogLevel::Debug);
    EXPECT_GT(std::stof(log.lines[0].second.substr(std::string(ShakeLines::kPrefix).size())), 0.0f);
    game.Run("wait 0.5; shake; frames 5");  // the win window is still on its way
    EXPECT_EQ(log.lines.size(), 2u);
    game.Seconds(1.5f);
    EXPECT_TRUE(game.won());
}

TEST(Shake, TheTossedCoinLandsOnThePitch) {
    TestGame game;
    game.Open(4);
    const float palm = World(game, "Palm").y;
    game.Run("shake; wait 0.3");
    EXPECT_GT(World(game, "Coin").y, palm) << "the coin did not go up";
    // About 0.92 s after the shake: late enough for the flip to have ended.
    game.Run("wait 0.62");  // landed, and the win window not yet over the field
    EXPECT_FALSE(game.FindAny("Coin")->Get<Animator>()->GetBool("Flip"));
    EXPECT_NEAR(World(game, "Coin").y, World(game, "Pitch").y, 1.0f) << "the coin hangs in the air";
    EXPECT_LT(World(game, "Coin").y, palm);
}

// Builds a level with the given number of hidden stars. Each star object ends in a comma because
// the Puzzle object follows it, while the name list puts commas only between entries: 2 gives
// "Star1", "Star2".
std::string StarsScene(int stars) {
    std::string objects, list;
    for (int i = 1; i <= stars; ++i) {
        objects += R"({ "name": "Star)" + std::to_string(i) + R"(", "active": false, "rect": { "size": [20, 20] } },)";
        list += std::string(i > 1 ? ", " : "") + "\"Star" + std::to_string(i) + "\"";
    }
    return R"({ "include": "frame/level.json", "question": "Q", "solution": "S", "objects": [)" + objects +
           R"({ "name": "Puzzle", "scripts": [ { "class": "Level68", "stars": [)" + list + "] } ] } ] }";
}

TEST(Level68, ShowsOnlyTheFirstThreeStars) {
    // Declared before the game so that it is destroyed after it.
    SceneFile file(StarsScene(5));
    TestGame game;
    game.OpenFixtureText(file.path());
    game.Run("shake; frames 2");
    EXPECT_TRUE(game.won());
    // Gathered into one vector so that a failure prints the state of all five stars together.
    std::vector<bool> shown;
    for (int i = 1; i <= 5; ++i) shown.push_back(game.FindAny("Star" + std::to_string(i))->activeSelf());
    EXPECT_EQ(shown, (std::vector<bool>{true, true, true, false, false}));
}

TEST(Level68, TooFewStarsStillWins) {
    SceneFile file(StarsScene(1));
    TestGame game;
    game.OpenFixtureText(file.path());
    game.Run("shake; frames 2");
    EXPECT_TRUE(game.won());
    EXPECT_TRUE(game.FindAny("Star1")->activeSelf());
}

}  // namespace
}  // namespace googly::test
