// A solid collider that is switched off lets bodies through until it is switched on.
#include <gtest/gtest.h>

#include "tests/support/SceneFile.h"
#include "tests/support/TestGame.h"

namespace googly::test {
namespace {

// Drops a ball onto a floor, switches the floor's collider off and on again, and follows the
// ball's height. The floor is kinematic with no gravity, so it stays in place while the ball
// falls.
const char* kScene = R"({ "objects": [
  { "name": "Ball", "rect": { "pos": [0, 0], "size": [40, 40] }, "collider": { "shape": "circle" },
    "body": { "type": "dynamic" } },
  { "name": "Floor", "rect": { "pos": [0, -80], "size": [400, 40] }, "collider": {},
    "body": { "type": "kinematic", "gravity": 0 } } ] })";

TEST(SolidCollider, ASwitchedOffFloorLetsTheBallFallThroughAndHoldsItAgainOnceOn) {
    SceneFile scene{kScene};
    TestGame game;
    game.OpenFixtureText(scene.path());
    auto* floor = game.Find("Floor")->Get<Collider2D>();
    auto y = [&] { return game.Find("Ball")->transform.position().y; };

    game.Seconds(1.0f);
    // The floor's top is at -80 + 20 = -60 and the ball's radius is 20, so its centre rests at -40
    // in rect units, which is -1 in world units.
    EXPECT_NEAR(y(), -1.0f, 0.05f);  // on the floor's top

    floor->SetEnabled(false);
    game.Seconds(0.5f);
    EXPECT_LT(y(), -2.0f);

    // Clear the speed gained in the fall, or the ball would start its second drop already moving.
    game.Find("Ball")->Get<Rigidbody2D>()->SetVelocity({0, 0});
    game.Find("Ball")->transform.SetPosition({0, 0, 0});
    floor->SetEnabled(true);
    game.Seconds(1.0f);
    EXPECT_NEAR(y(), -1.0f, 0.05f);
}

}  // namespace
}  // namespace googly::test
