// Bodies, constraints and colliders that can be switched off.
#include <gtest/gtest.h>

#include "tests/support/ProbeScripts.h"
#include "tests/support/SceneFile.h"
#include "tests/support/TestGame.h"

namespace googly::test {
namespace {

// Steps a small physics scene and compares positions before and after: a ball that falls freely, a
// box frozen in place, a box that may move only sideways, and a trigger that starts switched off.
// Scene positions are in pixels, 40 to a world unit, so the ball at 200 starts at y 5 and the area
// at -200 lies at y -5. The Probe on the area counts the contacts it is told of.
const char* kScene = R"({ "objects": [
  { "name": "Ball", "rect": { "pos": [0, 200], "size": [40, 40] }, "collider": { "shape": "circle" },
    "body": { "type": "dynamic" } },
  { "name": "Frozen", "rect": { "pos": [200, 200], "size": [40, 40] }, "collider": {},
    "body": { "type": "dynamic", "constraints": "freezePosition" } },
  { "name": "Slider", "rect": { "pos": [-200, 200], "size": [40, 40] }, "collider": {},
    "body": { "type": "dynamic", "gravity": 0, "constraints": "freezeY" } },
  { "name": "Area", "rect": { "pos": [0, -200], "size": [400, 40] }, "collider": { "trigger": true, "enabled": false },
    "scripts": [ { "class": "Probe" } ] } ] })";

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override { game.OpenFixtureText(scene.path()); }
    Vec3 At(const char* name) { return game.Find(name)->transform.position(); }
    SceneFile scene{kScene};
    TestGame game;
};

TEST_F(PhysicsTest, GravityPullsAFreeBodyAndConstraintsHold) {
    const Vec3 ball = At("Ball"), frozen = At("Frozen");
    game.Seconds(0.5f);
    EXPECT_LT(At("Ball").y, ball.y - 0.5f);  // about 1.2 units in half a second
    EXPECT_NEAR(At("Frozen").y, frozen.y, 1e-4);
    EXPECT_NEAR(At("Frozen").x, frozen.x, 1e-4);
}

TEST_F(PhysicsTest, VelocityAndForcesMoveABodyOnlyWhereItMayMove) {
    auto* body = game.Find("Slider")->Get<Rigidbody2D>();
    const Vec3 start = At("Slider");
    body->SetVelocity({2, 3});
    game.Seconds(0.5f);
    // Two units a second for half a second is one unit; with gravity 0 and no contact, nothing
    // slows it.
    EXPECT_NEAR(At("Slider").x, start.x + 1.0f, 0.1f);
    EXPECT_NEAR(At("Slider").y, start.y, 1e-4);  // y is frozen
    body->AddForce({-50, 0});
    game.Frames(3);
    EXPECT_LT(body->velocity().x, 2.0f);
}

TEST_F(PhysicsTest, ADisabledTriggerReportsNothingUntilSwitchedOn) {
    game.Seconds(1.5f);  // the ball falls through the switched-off area
    Probe& area = *game.Find("Area")->Get<Probe>();
    EXPECT_EQ(area.Count("enter Ball"), 0);
    // Clears the speed gained in the fall, so that the ball stays near where the next line puts
    // it, in the middle of the area, while the trigger is switched on.
    game.Find("Ball")->Get<Rigidbody2D>()->SetVelocity({0, 0});
    game.Find("Ball")->transform.SetPosition({0, -5, 0});
    game.Find("Area")->Get<Collider2D>()->SetEnabled(true);
    game.Frames(3);
    // The ball stays inside for all three frames, yet entering is reported once.
    EXPECT_EQ(area.Count("enter Ball"), 1);
}

}  // namespace
}  // namespace googly::test
