// Merging levels: the ball that swallows what it touches while dragged (27)
// and the red and yellow balls that mix into orange (38).
#include <gtest/gtest.h>

#include "tests/support/SceneFile.h"
#include "tests/support/TestGame.h"

namespace googly::test {
namespace {

// Drives two ball-merging levels with scripted input and checks the scene afterwards. The level 27
// tests build a scene as text from a row of balls, open it through a SceneFile and then drag or
// tap. The level 38 tests open the real level and share one ball-and-target parameter type between
// refused and accepted drops. Tests that expect a win run one more frame after the last tap before
// reading it.
struct Ball {
    std::string name;
    int x;
    float scale;
};

// Balls in a row 150 canvas units apart, each draggable and each the button
// that hands the ball over.
std::string Balls(const std::vector<Ball>& balls, int alreadySwallowed = 0) {
    // The scripted object comes first, so each ball can be appended with a leading comma and an
    // empty list still gives valid JSON. Its name must match the prefix of the balls' onClick.
    std::string objects = R"({ "name": "Level27", "scripts": [ { "class": "Level27", "ballDestroyed": )" +
                          std::to_string(alreadySwallowed) + " } ] }";
    for (const Ball& b : balls)
        objects +=
            R"(, { "name": ")" + b.name + R"(", "rect": { "pos": [)" + std::to_string(b.x) +
            R"(, 0], "size": [40, 40] }, "scale": [)" + std::to_string(b.scale) + ", " + std::to_string(b.scale) +
            R"(], "image": { "color": "#C62828" }, "button": { "onClick": "Level27.BiggerBall" }, "canvasGroup": {},
                   "collider": { "shape": "circle", "trigger": true }, "body": { "type": "kinematic", "gravity": 0 },
                   "scripts": [ { "class": "BallsDragAndDrop", "canvas": "Canvas" } ] })";
    return R"({ "include": "frame/level.json", "question": "Q", "solution": "S", "objects": [)" + objects + "] }";
}

TEST(Level27, TheDraggedBallSwallowsAnythingItTouchesAndGrowsByItsScale) {
    SceneFile file(Balls({{"Carrier", -150, 1.0f}, {"Teapot", 0, 0.5f}}));
    TestGame g;
    g.OpenFixtureText(file.path());
    g.Run("drag Carrier by 150 0");
    EXPECT_EQ(g.FindAny("Teapot"), nullptr);
    // The scales add up: 1.0 + 0.5 = 1.5 on x and y.
    EXPECT_EQ(g.Find("Carrier")->transform.localScale(), (Vec3{1.5f, 1.5f, 0}));
    EXPECT_EQ(World(g, "Carrier"), (Vec3{0, 0, 0}));  // stays where it was dropped
}

TEST(Level27, ABallLyingStillSwallowsNothing) {
    // A was dragged before; lying still it must not eat the ball dragged onto it.
    SceneFile file(Balls({{"A", -150, 0.5f}, {"B", 150, 0.5f}}));
    TestGame g;
    g.OpenFixtureText(file.path());
    // Out and back, so A has been dragged yet lies at x -150 again, where B lands: 150 - 300 =
    // -150.
    g.Run("drag A by 0 -100; drag A by 0 100");
    g.Run("drag B by -300 0");  // onto A
    EXPECT_EQ(g.FindAny("A"), nullptr);
    ASSERT_NE(g.FindAny("B"), nullptr);
    EXPECT_EQ(g.Find("B")->transform.localScale(), (Vec3{1, 1, 0}));
}

struct CountCase {
    int before;  // balls the scene says are already swallowed
    bool wins;
};
// GoogleTest finds this by argument type and uses it to print the parameter when a case fails.
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.before << " already swallowed"; }

class Level27Count : public ::testing::TestWithParam<CountCase> {};

TEST_P(Level27Count, OnlyExactlyFourSwallowedBallsHandOver) {
    // Three balls allow two swallows, so the final count is the starting count plus 2.
    SceneFile file(Balls({{"Big", -300, 0.5f}, {"Two", -150, 0.5f}, {"Three", 0, 0.5f}}, GetParam().before));
    TestGame g;
    g.OpenFixtureText(file.path());
    g.Run("tap Big");
    g.Frames(1);
    EXPECT_EQ(g.won(), GetParam().before == 4);
    // Big moves from -300 to -150 onto Two, then to 0 onto Three. Only the tap afterwards can hand
    // over.
    g.Run("drag Big by 150 0; drag Big by 150 0; tap Big");
    g.Frames(1);
    EXPECT_EQ(g.won(), GetParam().wins);
}

// Final counts are 3, 4 and 5, so both one short and one over must fail.
INSTANTIATE_TEST_SUITE_P(Swallowed, Level27Count,
                         ::testing::Values(CountCase{1, false}, CountCase{2, true}, CountCase{3, false}));

struct DropCase {
    const char* ball;
    const char* onto;
};
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.ball << " onto " << c.onto; }

class Level38Refused : public ::testing::TestWithParam<DropCase> {};

TEST_P(Level38Refused, ABallDroppedOnANonPartnerGoesBackToItsStart) {
    TestGame g;
    g.Open(38);
    // Read before the drag, since the drop is judged against this position.
    const Vec3 start = World(g, GetParam().ball);
    g.Run(std::string("drag ") + GetParam().ball + " -> " + GetParam().onto);
    EXPECT_EQ(World(g, GetParam().ball), (Vec3{start.x, start.y, 0}));
    EXPECT_FALSE(g.Find("OrangeBall"));
}

// Partners also appear here with a wrong ball, as dragged ball and as target.
INSTANTIATE_TEST_SUITE_P(Drops, Level38Refused,
                         ::testing::Values(DropCase{"red", "GreenBall"}, DropCase{"red", "BlueBall"},
                                           DropCase{"GreenBall", "BlueBall"}, DropCase{"BlueBall", "yellow"},
                                           DropCase{"GreenBall", "red"}),
                         [](const auto& info) { return std::string(info.param.ball) + "On" + info.param.onto; });

TEST(Level38, ABallDroppedInTheOpenStaysWhereItIsLet) {
    TestGame g;
    g.Open(38);
    const Vec3 start = World(g, "red");
    g.Run("drag red by 0 160");
    // 160 canvas units come out as 4 world units, 40 to one.
    EXPECT_NEAR(World(g, "red").y, start.y + 4, 1e-4);
}

class Level38Mix : public ::testing::TestWithParam<DropCase> {};

TEST_P(Level38Mix, RedAndYellowBecomeTheOrangeBallWhereTheDraggedOneWas) {
    TestGame g;
    g.Open(38);
    g.Run(std::string("drag ") + GetParam().ball + " -> " + GetParam().onto);
    SceneObject* dragged = g.FindAny(GetParam().ball);
    ASSERT_NE(dragged, nullptr);
    EXPECT_FALSE(dragged->activeInHierarchy());
    // The two balls end differently: the dragged one still exists but is inactive, while the
    // target is gone from the scene.
    EXPECT_EQ(g.FindAny(GetParam().onto), nullptr);
    ASSERT_NE(g.Find("OrangeBall"), nullptr);
    EXPECT_EQ(World(g, "OrangeBall"), dragged->transform.position());
    EXPECT_FALSE(g.won());
    g.Run("tap OrangeBall");
    g.Frames(1);
    EXPECT_TRUE(g.won());
}

// Both orders run, because the outcome depends on which ball was dragged.
INSTANTIATE_TEST_SUITE_P(Partners, Level38Mix, ::testing::Values(DropCase{"red", "yellow"}, DropCase{"yellow", "red"}),
                         [](const auto& info) { return std::string(info.param.ball) + "On" + info.param.onto; });

}  // namespace
}  // namespace googly::test
