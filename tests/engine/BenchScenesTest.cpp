// The bench workloads load by name, stay out of the game's build order, and do
// the same work as their copies in other engines.
#include <gtest/gtest.h>

#include "engine/ui/Ui.h"
#include "tests/support/TestGame.h"

namespace googly::test {
namespace {

TEST(BenchScenesTest, LoadByNameButAreNoPartOfTheBuildOrder) {
    TestGame game;
    for (const char* name : {"bench_ui", "bench_physics"}) {
        const int index = game.engine->BuildIndexOf(name);
        EXPECT_GE(index, static_cast<int>(game.engine->sceneList().size())) << name;
        for (const SceneEntry& e : game.engine->sceneList()) EXPECT_NE(e.name, name);
    }
}

TEST(BenchScenesTest, PhysicsBallFallsThroughTheSensorOnceAndRestsOnTheGround) {
    TestGame game;
    game.Open(game.engine->BuildIndexOf("bench_physics"));
    game.Frames(600);
    EXPECT_EQ(game.Find("Tally")->Get<TextLabel>()->text, "enter=1 exit=1");
    // Ground top at canvas y -280, ball radius 16.
    EXPECT_NEAR(game.Find("Ball")->transform.position().y * 40, -264, 2);
    const std::string counter = game.Find("Label0")->Get<TextLabel>()->text;
    EXPECT_EQ(counter.rfind("Frame ", 0), 0u);
    EXPECT_GE(std::stoi(counter.substr(6)), 600);
}

}  // namespace
}  // namespace googly::test
