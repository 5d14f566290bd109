// A world pose read once is kept; whatever changes above it must show in the
// next read, however far up the change was.
#include <gtest/gtest.h>

#include <functional>

#include "engine/anim/Animator.h"
#include "tests/support/TestGame.h"

namespace googly::test {
namespace {

// Root at (2, 0) > Mid at (1, 0) > Leaf at (1, 0), and Other at (-5, 0) beside them.
struct Chain {
    // Must stay the first member: the references below are initialised in order of declaration,
    // and each needs the engine.
    TestGame game;
    SceneObject& root = game.engine->CreateObject("Root");
    SceneObject& mid = game.engine->CreateObject("Mid", &root);
    SceneObject& leaf = game.engine->CreateObject("Leaf", &mid);
    SceneObject& other = game.engine->CreateObject("Other");
    Chain() {
        // Local positions add up along the chain, so Leaf starts at x = 2 + 1 + 1 = 4.
        root.transform.SetLocalPosition({2, 0, 0});
        mid.transform.SetLocalPosition({1, 0, 0});
        leaf.transform.SetLocalPosition({1, 0, 0});
        other.transform.SetLocalPosition({-5, 0, 0});
    }
};

struct Change {
    const char* what;
    std::function<void(Chain&)> apply;
    Vec2 leafAt;
    float leafScale = 1;
    float leafRotation = 0;
};

// Each row gets a new Chain, reads Leaf once so that its pose is kept, applies one change and
// reads again. A pose that was not marked stale would still say (4, 0).
TEST(WorldPose, FollowsEveryChangeAboveAReadPose) {
    const Change changes[] = {
        {"nothing", [](Chain&) {}, {4, 0}},
        {"root moved",
         [](Chain& c) {
             c.root.transform.SetLocalPosition({0, 3, 0});
         },
         {2, 3}},
        {"root turned", [](Chain& c) { c.root.transform.SetLocalRotationZ(90); }, {2, 2}, 1, 90},
        {"root turned by Euler",
         [](Chain& c) {
             // Leaf lies 2 along x from Root. A quarter turn swings that onto y, giving (2, 0) +
             // (0, 2) = (2, 2).
             c.root.transform.SetLocalEuler({0, 0, 90});
         },
         {2, 2},
         1,
         90},
        {"root scaled",
         [](Chain& c) {
             // Scaling stretches the offsets below Root but not Root's own position: 2 + 2 * (1 +
             // 1) = 6.
             c.root.transform.SetLocalScale({2, 2, 1});
         },
         {6, 0},
         2},
        {"mid moved",
         [](Chain& c) {
             c.mid.transform.SetLocalPosition({0, 1, 0});
         },
         {3, 1}},
        {"mid placed in the world",
         [](Chain& c) {
             // This sets a world position, so Root's 2 is not added again: Mid lands on (0, -1)
             // and Leaf one further along x.
             c.mid.transform.SetPosition({0, -1, 0});
         },
         {1, -1}},
        {"mid turned towards", [](Chain& c) { c.mid.transform.RotateTowards(90, 90); }, {3, 1}, 1, 90},
        {"mid moved along its axes",
         [](Chain& c) {
             c.mid.transform.Translate({0, 2, 0});
         },
         {4, 2}},
        {"mid under other, world kept", [](Chain& c) { c.mid.SetParent(&c.other, true); }, {4, 0}},
        {"mid under other, local kept", [](Chain& c) { c.mid.SetParent(&c.other, false); }, {-3, 0}},
        {"mid made a root", [](Chain& c) { c.mid.SetParent(nullptr, false); }, {2, 0}},
        {"leaf under root, then mid moved",
         [](Chain& c) {
             // Leaf keeps its world place but no longer hangs from Mid, so the move to (9, 9) must
             // not reach it.
             c.leaf.SetParent(&c.root, true);
             c.mid.transform.SetLocalPosition({9, 9, 0});
         },
         {4, 0}},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        Chain c;
        ASSERT_EQ(c.leaf.transform.position(), (Vec3{4, 0, 0}));  // read, so it is kept
        change.apply(c);
        const Transform& t = c.leaf.transform;
        EXPECT_NEAR(t.position().x, change.leafAt.x, 1e-5);
        EXPECT_NEAR(t.position().y, change.leafAt.y, 1e-5);
        EXPECT_FLOAT_EQ(t.lossyScale().x, change.leafScale);
        EXPECT_FLOAT_EQ(t.worldRotationZ(), change.leafRotation);
    }
}

TEST(WorldPose, APieceMovedByAnAnimatorOrThePhysicsIsReadWhereItIs) {
    FrameFixture f(R"(
      { "name": "Slider", "rect": { "pos": [0, 0], "size": [40, 40] },
        "animator": { "flags": { "up": { "duration": 0.2, "on": { "pos": [0, 80], "scale": 2 } } } },
        "children": [ { "name": "Rider", "rect": { "pos": [40, 0], "size": [10, 10] } } ] },
      { "name": "Drop", "rect": { "pos": [200, 0], "size": [20, 20] }, "collider": {}, "body": {} })");
    TestGame& game = f.game;
    const float dropY = World(game, "Drop").y;
    // This read comes before any motion, so a pose is kept that the animator then has to make
    // stale.
    ASSERT_NEAR(World(game, "Rider").y, 0, 1e-5);
    game.Find("Slider")->Get<Animator>()->SetBool("up", true);
    // Half a second outlasts the 0.2 s animation, so Slider is at rest in its end state when Rider
    // is read.
    game.Seconds(0.5f);
    // Its parent rose 80 canvas units and doubled, so it sits 80 units out.
    EXPECT_NEAR(World(game, "Rider").x * kCanvasUnitsPerWorldUnit, 80, 1e-3);
    EXPECT_NEAR(World(game, "Rider").y * kCanvasUnitsPerWorldUnit, 80, 1e-3);
    EXPECT_LT(World(game, "Drop").y, dropY - 0.5f);
}

}  // namespace
}  // namespace googly::test
