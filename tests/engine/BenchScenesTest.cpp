// The bench workloads load by name, stay out of the game's build order, and do
// the same work as their copies in other engines.
#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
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

// Copies of the ui screen are stacked whole screens, every one with its own
// counter running, so N copies draw N screens' worth of changing nodes.
TEST(BenchScenesTest, UiCopiesAreWholeScreensThatAllChange) {
    TestGame game({{"bench.copies", "3"}});
    game.Open(game.engine->BuildIndexOf("bench_ui"));
    game.Frames(10);
    std::vector<std::string> counters;
    size_t images = 0;
    for (const DrawCommand& c : game.engine->BuildDrawList()) {
        if (c.kind == DrawCommand::Kind::Text && c.text.rfind("Frame ", 0) == 0) counters.push_back(c.text);
        images += c.kind == DrawCommand::Kind::Image;
    }
    ASSERT_EQ(counters.size(), 3u);
    EXPECT_EQ(counters.front(), counters.back());
    EXPECT_NE(counters.front(), "Frame 0");
    EXPECT_EQ(images, 3u * 26) << "a backdrop, 20 images and 5 buttons a screen";
}

}  // namespace
}  // namespace googly::test
