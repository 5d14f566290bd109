// A flag that changes while its controller is off plays from wherever the
// object is once the controller is on again.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/ui/Ui.h"
#include "tests/support/SceneFile.h"
#include "tests/support/TestGame.h"

namespace googly::test {
namespace {

const char* kScene = R"({ "objects": [
  { "name": "Home", "rect": { "pos": [200, 0], "size": [100, 100] },
    "children": [
      { "name": "Ball", "rect": { "pos": [0, 0], "size": [40, 40] },
        "animator": { "flags": { "up": { "duration": 0.5, "on": { "pos": [0, 40] }, "off": { "pos": [0, 0] } } } } } ] },
  { "name": "Layer", "rect": { "pos": [-300, 0], "size": [100, 100] } } ] })";

TEST(AnimatorDisabled, AFlagLoweredWhileOffPlaysFromWhereTheObjectIsWhenOn) {
    SceneFile file(kScene);
    TestGame game;
    game.OpenFixtureText(file.path());
    SceneObject* ball = game.Find("Ball");
    auto* anim = ball->Get<Animator>();
    auto* rect = ball->Get<RectTransform>();
    anim->SetBool("up", true);
    game.Seconds(0.6f);
    ASSERT_NEAR(rect->anchoredPosition().y, 40, 0.01);

    // Carried off under another parent while the controller is off.
    anim->enabled = false;
    ball->transform.SetParent(&game.Find("Layer")->transform, true);
    anim->SetBool("up", false);
    game.Seconds(0.6f);
    ball->transform.SetParent(&game.Find("Home")->transform, true);
    rect->SetAnchoredPosition({0, 20});
    anim->enabled = true;

    // No jump to where it was when the flag fell: it eases down from (0, 20).
    float lowest = 20, highest = 20;
    for (int i = 0; i < 40; ++i) {
        game.Frames(1);
        lowest = std::min(lowest, rect->anchoredPosition().y);
        highest = std::max(highest, rect->anchoredPosition().y);
        EXPECT_NEAR(rect->anchoredPosition().x, 0, 0.01);
    }
    EXPECT_NEAR(rect->anchoredPosition().y, 0, 0.01);
    EXPECT_LE(highest, 20.01f);
    EXPECT_GE(lowest, -0.01f);
}

}  // namespace
}  // namespace googly::test
