// Trigger reports come in creation order wherever the shapes lie, and the pair
// search misses no overlap however the colliders are spread out.
#include <gtest/gtest.h>

#include "tests/support/ProbeScripts.h"
#include "tests/support/SceneFile.h"
#include "tests/support/TestGame.h"

namespace googly::test {
namespace {

// Created A, B, C, Wide but lying right to left, so any order by position differs from
// creation order; Wide starts far left of the piece and reaches past it. Far and High are
// near the piece in one axis only.
const char* kScene = R"({ "objects": [
  { "name": "Piece", "rect": { "pos": [0, 0], "size": [40, 40] }, "collider": { "shape": "circle" },
    "body": { "type": "kinematic", "gravity": 0 }, "scripts": [ { "class": "Probe" } ] },
  { "name": "A", "rect": { "pos": [30, 0], "size": [60, 60] }, "collider": { "trigger": true } },
  { "name": "B", "rect": { "pos": [0, 0], "size": [60, 60] }, "collider": { "trigger": true } },
  { "name": "C", "rect": { "pos": [-30, 0], "size": [60, 60] }, "collider": { "trigger": true } },
  { "name": "Far", "rect": { "pos": [0, 250], "size": [60, 60] }, "collider": { "trigger": true } },
  { "name": "High", "rect": { "pos": [300, 0], "size": [60, 60] }, "collider": { "trigger": true } },
  { "name": "Wide", "rect": { "pos": [-350, 0], "size": [800, 20] }, "collider": { "trigger": true } } ] })";

class TriggerOrderTest : public ::testing::Test {
protected:
    void SetUp() override { game.OpenFixtureText(scene.path()); }
    std::vector<std::string> Reports(const char* kind) {
        std::vector<std::string> out;
        for (const std::string& c : probe().calls)
            if (c.rfind(kind, 0) == 0) out.push_back(c);
        return out;
    }
    Probe& probe() { return *game.Find("Piece")->Get<Probe>(); }
    SceneFile scene{kScene};
    TestGame game;
};

TEST_F(TriggerOrderTest, EnterStayAndExitFollowCreationOrder) {
    // Opening the scene ran its first frame, which always steps the physics once.
    EXPECT_EQ(Reports("enter"), (std::vector<std::string>{"enter A", "enter B", "enter C", "enter Wide"}));
    probe().calls.clear();
    game.Frames(2);  // a 50 Hz step falls in any two 60 Hz frames
    const std::vector<std::string> stays = Reports("stay");
    ASSERT_GE(stays.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(stays.begin(), stays.begin() + 4),
              (std::vector<std::string>{"stay A", "stay B", "stay C", "stay Wide"}));
    probe().calls.clear();
    game.Find("Piece")->transform.SetPosition({0, -5, 0});
    game.Frames(2);
    EXPECT_EQ(Reports("exit"), (std::vector<std::string>{"exit A", "exit B", "exit C", "exit Wide"}));
}

TEST_F(TriggerOrderTest, ShapesNearInOneAxisOnlyNeverTouch) {
    game.Frames(3);
    EXPECT_EQ(probe().Count("enter Far"), 0);
    EXPECT_EQ(probe().Count("enter High"), 0);
    game.Find("Piece")->transform.SetPosition({300 / 40.0f, 0, 0});
    game.Frames(2);
    EXPECT_EQ(probe().Count("enter High"), 1);
    EXPECT_EQ(probe().Count("exit A"), 1);
}

}  // namespace
}  // namespace googly::test
