// Levels won by putting each piece on its own place: the bails (7), the
// juggling umpire (64), the 100-1 scoreboard (70) and the kit bag (6).
#include <cmath>

#include <gtest/gtest.h>

#include "tests/support/SceneFile.h"
#include "tests/support/TestGame.h"

namespace googly::test {
namespace {

// Plays whole levels through drag commands, then checks where the pieces ended up in world units
// and whether the level is won. Each test opens its own game, so nothing carries over from one to
// the next. A few frames are stepped before a win is read. Distance leaves out z, so a piece's
// depth does not count in a glide. The kit bag names are tried in a small level built from JSON
// text, because only the item's name changes there.
float Distance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Bails are alike: either sits in either groove, but a taken groove sends
// the second bail back to the brow.
TEST(Level7, EitherBailFitsEitherGrooveButAGrooveHoldsOne) {
    TestGame g;
    g.Open(7);
    const Vec3 start = World(g, "Bail2");
    g.Run("drag Bail1 -> slot2");
    EXPECT_EQ(World(g, "Bail1"), World(g, "slot2"));
    g.Run("drag Bail2 -> slot2");
    g.Frames(2);
    EXPECT_EQ(World(g, "Bail2"), start);
    EXPECT_EQ(World(g, "Bail1"), World(g, "slot2"));
    EXPECT_FALSE(g.won());
    g.Run("drag Bail2 -> slot1");
    EXPECT_EQ(World(g, "Bail2"), World(g, "slot1"));
    g.Frames(1);
    EXPECT_TRUE(g.won());
}

TEST(Level7, APlacedBailPulledOutAgainNoLongerCounts) {
    TestGame g;
    g.Open(7);
    g.Run("drag Bail1 -> slot1");
    EXPECT_EQ(World(g, "Bail1"), World(g, "slot1"));
    g.Run("drag Bail1 by 0 -200");  // out of the groove onto the grass: back on his face
    g.Run("drag Bail2 -> slot2");
    // Both bails have been in a groove by now, so a level that merely counted placements would
    // already be won here.
    g.Frames(2);
    EXPECT_FALSE(g.won());
    g.Run("drag Bail1 -> slot1");
    g.Frames(1);
    EXPECT_TRUE(g.won());
}

TEST(Level64, ABallThatOnceTouchedItsPlaceLandsThereWhereverItIsDropped) {
    TestGame g;
    g.Open(64);
    g.Run("drag RedBall -> LSide");
    const Vec3 glove = World(g, "LSide");
    // Only x and y come from the place. The ball's z ends at 0, so the two positions are not
    // compared whole.
    EXPECT_EQ(World(g, "RedBall"), (Vec3{glove.x, glove.y, 0}));
    g.Run("drag RedBall by 300 -200");
    EXPECT_EQ(World(g, "RedBall"), (Vec3{glove.x, glove.y, 0}));
}

TEST(Level64, ABallOnSomeoneElsesPlaceGoesBackAndCountsForNothing) {
    TestGame g;
    g.Open(64);
    const Vec3 start = World(g, "PinkBall");
    g.Run("drag PinkBall -> LSide");
    EXPECT_EQ(World(g, "PinkBall"), start);
    g.Run("drag RedBall -> LSide; drag WhiteBall -> RSide");
    g.Frames(2);
    EXPECT_FALSE(g.won());
}

TEST(Level70, ATileLetGoOnTheGrassGlidesHomeOneHundredthOfAUnitAFrame) {
    TestGame g;
    g.Open(70);
    const Vec3 home = World(g, "Bat");
    g.Run("drag Bat by -120 0");  // 3 world units away
    // Measured instead of assumed to be 3, as the tile may already have started back. The guard
    // below makes sure more is left than the 1 unit that 100 frames cover.
    const float away = Distance(World(g, "Bat"), home);
    ASSERT_GT(away, 2.5f);
    g.Frames(100);
    EXPECT_NEAR(Distance(World(g, "Bat"), home), away - 1.0f, 1e-3);
    // Frames for the rest of the way: with 3 units away, 2 / 0.01 gives 200, plus one for the last
    // short step.
    g.Frames(static_cast<int>(std::ceil((away - 1.0f) / 0.01f)) + 1);
    EXPECT_EQ(World(g, "Bat"), (Vec3{home.x, home.y, 0}));
}

TEST(Level70, ATileThatTouchedItsFrameGlidesToItFromAnywhere) {
    TestGame g;
    g.Open(70);
    g.Run("drag Bat -> OneHold");
    g.Run("drag Bat by -200 -200");
    // The drag leaves the tile about 7.07 world units off (5 across, 5 down). 12 seconds are 720
    // frames of 0.01, or 7.2 units, so there is little slack.
    g.Seconds(12);
    const Vec3 frame = World(g, "OneHold");
    EXPECT_EQ(World(g, "Bat"), (Vec3{frame.x, frame.y, 0}));
    EXPECT_FALSE(g.won());  // the dash is still missing
    g.Run("drag Bail -> MinusHold");
    g.Frames(1);
    EXPECT_TRUE(g.won());
}

// Straight drags into the wrong frames must not brush the right ones on the
// way or at rest: the board would read "100 1 -".
TEST(Level70, SwappedTilesAreNotAccepted) {
    for (const char* words :
         {"drag Bat -> MinusHold; drag Bail -> OneHold", "drag Bail -> OneHold; drag Bat -> MinusHold"}) {
        TestGame g;
        g.Open(70);
        g.Run(words);
        g.Seconds(1.2f);
        EXPECT_FALSE(g.won()) << words;
    }
}

// A bag with one piece of kit to drop in.
std::string Bag(const std::string& itemName) {
    // The name is pasted in unescaped, so it must hold no quote or backslash. The item starts
    // clear of the bag, so only the drag can bring them together.
    return R"({ "include": "frame/level.json", "question": "Q", "solution": "S", "objects": [
      { "name": "Bag", "rect": { "pos": [0, -100], "size": [200, 100] }, "collider": { "trigger": true },
        "scripts": [ { "class": "BoxTrigger" } ] },
      { "name": ")" +
           itemName + R"(", "rect": { "pos": [-250, 100], "size": [40, 40] }, "image": { "color": "#C62828" },
        "canvasGroup": {}, "collider": { "trigger": true }, "body": { "type": "kinematic", "gravity": 0 },
        "scripts": [ { "class": "DragAndDrop", "canvas": "Canvas" } ] } ] })";
}

struct KitCase {
    const char* name;
    bool swallowed;
};
void PrintTo(const KitCase& c, std::ostream* os) { *os << c.name; }

class BoxTriggerNames : public ::testing::TestWithParam<KitCase> {};

TEST_P(BoxTriggerNames, OnlyTheSixExactNamesGoIntoTheBag) {
    // Declared before the game, so it is destroyed after the game that opened its path.
    SceneFile file(Bag(GetParam().name));
    TestGame g;
    g.OpenFixtureText(file.path());
    g.Run("drag " + std::string(GetParam().name) + " -> Bag");
    g.Frames(1);
    EXPECT_EQ(g.FindAny(GetParam().name) == nullptr, GetParam().swallowed);
    EXPECT_FALSE(g.won());
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Kit, BoxTriggerNames,
                         ::testing::Values(KitCase{"Bat", true}, KitCase{"Ball", true}, KitCase{"HandGloves", true},
                                           KitCase{"Helmet", true}, KitCase{"KneePad", true},
                                           KitCase{"Everything", true}, KitCase{"bat", false},
                                           KitCase{"Gloves", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Level6, TheWordFromTheQuestionIsThePieceThatCompletesTheBag) {
    TestGame g;
    g.Open(6);
    g.Run("drag Bat by 280 -120; drag Ball by 160 -200; drag HandGloves by -160 -200");
    g.Run("drag Helmet by -280 -120; drag KneePad by 280 20");
    g.Frames(2);
    EXPECT_FALSE(g.won());
    // Shows that the last of the five drags did reach the bag, so the missing win is not down to a
    // missed drop.
    EXPECT_EQ(g.FindAny("KneePad"), nullptr);
    g.Run("drag Everything by -80 -460");
    g.Frames(1);
    EXPECT_TRUE(g.won());
}

}  // namespace
}  // namespace googly::test
