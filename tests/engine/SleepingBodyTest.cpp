// A body that has come to rest sleeps; whatever stirs it must wake it, even
// though the physics skips its steps while every body sleeps.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tests/support/SceneFile.h"
#include "tests/support/TestGame.h"

namespace googly::test {
namespace {

const char* kScene = R"({ "objects": [
  { "name": "Ball", "rect": { "pos": [0, 0], "size": [40, 40] }, "collider": { "shape": "circle" }, "body": {} },
  { "name": "Floor", "rect": { "pos": [0, -80], "size": [400, 40] }, "collider": {}, "body": { "type": "static" } } ] })";

struct Stir {
    const char* what;
    std::function<void(TestGame&)> apply;
};

TEST(SleepingBody, WakesForWhateverStirsIt) {
    const Stir stirs[] = {
        {"moved up by a script",
         [](TestGame& g) {
             g.Find("Ball")->transform.SetPosition({0, 3, 0});
         }},
        {"given a speed",
         [](TestGame& g) {
             g.Find("Ball")->Get<Rigidbody2D>()->SetVelocity({0, 5});
         }},
        {"pushed by a force",
         [](TestGame& g) {
             g.Find("Ball")->Get<Rigidbody2D>()->AddForce({300, 0});
         }},
        {"its floor switched off", [](TestGame& g) { g.Find("Floor")->Get<Collider2D>()->SetEnabled(false); }},
    };
    for (const Stir& stir : stirs) {
        SCOPED_TRACE(stir.what);
        SceneFile scene{kScene};
        TestGame game;
        game.OpenFixtureText(scene.path());
        game.Seconds(3.0f);  // long enough to fall asleep on the floor
        const Vec3 rest = game.Find("Ball")->transform.position();
        ASSERT_NEAR(rest.y, -1.0f, 0.05f);
        game.Frames(2);
        ASSERT_EQ(game.Find("Ball")->transform.position(), rest);  // asleep: not a hair moves
        stir.apply(game);
        const Vec3 stirredTo = game.Find("Ball")->transform.position();
        game.Seconds(0.5f);
        const Vec3 now = game.Find("Ball")->transform.position();
        EXPECT_GT(std::hypot(now.x - stirredTo.x, now.y - stirredTo.y), 0.1f);
    }
}

}  // namespace
}  // namespace googly::test
