// The win window over a solved level: its shade covers a window of any shape,
// lets the solved scene show, and leaves the toolbar bright and in reach.
#include <gtest/gtest.h>

#include "tests/support/TestGame.h"

namespace googly::test {
namespace {

// Runs one check at several window sizes: it opens a level, marks it complete, lets the win window
// settle, then reads the draw list for the shade's extent and order. A tap through the input
// driver comes last because it leaves the level.
class WinWindowShape : public ::testing::TestWithParam<Vec2> {};

TEST_P(WinWindowShape, TheShadeCoversTheWholeWindowAndTheToolbarStaysInReach) {
    TestGame game;
    game.engine->SetScreenSize(GetParam());
    game.Open(9);
    // Setting the flag directly brings up the win window without playing the level through.
    game.controller()->isGameComplete = true;
    game.Seconds(2.0f);
    const Vec2 lo = game.engine->ScreenToCanvas({0, 0}), hi = game.engine->ScreenToCanvas(GetParam());
    const DrawList list = game.engine->BuildDrawList();
    const DrawCommand* shade = nullptr;
    size_t shadeAt = 0, bandAt = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        // Commands with no source object have no name to read.
        if (!list[i].source) continue;
        if (list[i].source->name == "WinShade") shade = &list[i], shadeAt = i;
        if (list[i].source->name == "QuestionBand") bandAt = i;
    }
    // Stops here if there is no shade, since the lines below dereference it.
    ASSERT_NE(shade, nullptr);
    EXPECT_LE(shade->centre.x - shade->size.x / 2, lo.x);
    EXPECT_GE(shade->centre.x + shade->size.x / 2, hi.x);
    EXPECT_LE(shade->centre.y - shade->size.y / 2, lo.y);
    EXPECT_GE(shade->centre.y + shade->size.y / 2, hi.y);
    EXPECT_LT(shade->color.a, 0.5f) << "the solved scene shows through";
    // Later commands paint over earlier ones. A missing band leaves bandAt at 0, which fails here
    // as well.
    EXPECT_GT(bandAt, shadeAt) << "the band is drawn over the shade";
    game.Run("tap BackButton");
    game.Frames(2);
    EXPECT_EQ(game.engine->currentSceneName(), "MainMenu");
}

INSTANTIATE_TEST_SUITE_P(ScreenShapes, WinWindowShape,
                         ::testing::Values(Vec2{800, 600}, Vec2{1600, 500}, Vec2{400, 700}, Vec2{844, 390}),
                         [](const ::testing::TestParamInfo<Vec2>& i) {
                             // The casts give names such as 800x600; a float's text would hold a
                             // dot, which test names may not contain.
                             return std::to_string(static_cast<int>(i.param.x)) + "x" +
                                    std::to_string(static_cast<int>(i.param.y));
                         });

}  // namespace
}  // namespace googly::test
