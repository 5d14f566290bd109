/*
 * Checks the arithmetic that ties the 800 x 600 canvas to windows of other shapes and densities,
 * and the saving of the window size. Table cases first pin the centred area, then send canvas
 * points through pixels, window points and screen points and back, so that drawing and clicking
 * are held to the same mapping. Separate checks fix the direction of y and what loading gives for
 * a missing or damaged file.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/backends/sdl/SafeArea.h"
#include "engine/backends/sdl/SdlWindow.h"

#include <unistd.h>
#include <filesystem>
#include <fstream>

namespace googly {
namespace {

// One drawable size in pixels, with the expected corner and size of the 4:3 area inside it.
struct AreaCase {
    const char* name;
    Vec2 drawable;
    float x, y, w, h;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type; a failing case is then printed by its name.
void PrintTo(const AreaCase& c, std::ostream* os) { *os << c.name; }

class SafeAreaShapes : public ::testing::TestWithParam<AreaCase> {};

// The 4:3 area sits centred: a wide window gains sky at the sides, a tall one above and below.
TEST_P(SafeAreaShapes, KeepsTheReferenceAreaWholeAndCentred) {
    const AreaCase& c = GetParam();
    SafeArea a = SafeAreaOf(c.drawable);
    EXPECT_FLOAT_EQ(a.x, c.x);
    EXPECT_FLOAT_EQ(a.y, c.y);
    EXPECT_FLOAT_EQ(a.w, c.w);
    EXPECT_FLOAT_EQ(a.h, c.h);
    // The canvas corners land on the area's corners (pixels, y down).
    Vec2 topLeft = CanvasToPixel({-400, 300}, c.drawable), bottomRight = CanvasToPixel({400, -300}, c.drawable);
    EXPECT_NEAR(topLeft.x, c.x, 1e-3);
    EXPECT_NEAR(topLeft.y, c.y, 1e-3);
    EXPECT_NEAR(bottomRight.x, c.x + c.w, 1e-3);
    EXPECT_NEAR(bottomRight.y, c.y + c.h, 1e-3);
}

// For big_wide the height limits: 1080 * 4 / 3 gives a width of 1440, and (2560 - 1440) / 2 leaves
// 560 at each side. For tall the width limits: 800 * 3 / 4 is 600 high, with 300 above and below.
// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Windows, SafeAreaShapes,
                         ::testing::Values(AreaCase{"reference", {800, 600}, 0, 0, 800, 600},
                                           AreaCase{"wide", {1600, 600}, 400, 0, 800, 600},
                                           AreaCase{"tall", {800, 1200}, 0, 300, 800, 600},
                                           AreaCase{"big_wide", {2560, 1080}, 560, 0, 1440, 1080},
                                           AreaCase{"small", {400, 300}, 0, 0, 400, 300}),
                         [](const auto& info) { return std::string(info.param.name); });

struct MapCase {
    const char* name;
    Vec2 window, drawable;
};
void PrintTo(const MapCase& c, std::ostream* os) { *os << c.name; }

class WindowMapping : public ::testing::TestWithParam<MapCase> {};

// A click in the window reaches the same canvas point the renderer drew there,
// on any shape and at any pixel density.
TEST_P(WindowMapping, WindowPointsAgreeWithTheEngineAndTheRenderer) {
    const MapCase& c = GetParam();
    Engine engine(GOOGLY_ASSETS_DIR, EngineServices{});
    // The engine has to get the drawable size, not the window size, because WindowToScreen gives
    // its points in drawable pixels.
    engine.SetScreenSize(c.drawable);
    for (Vec2 canvas : {Vec2{0, 0}, Vec2{-400, 300}, Vec2{400, -300}, Vec2{-250, 260}, Vec2{137, -91}}) {
        Vec2 pixel = CanvasToPixel(canvas, c.drawable);
        // Scales drawable pixels down to window units. In high_dpi_wide the canvas point (-400,
        // 300) is pixel (480, 0), so window point (240, 0) and, with y turned up, screen point
        // (480, 1200).
        Vec2 windowPoint = {pixel.x * c.window.x / c.drawable.x, pixel.y * c.window.y / c.drawable.y};
        Vec2 screen = WindowToScreen(windowPoint, c.window, c.drawable);
        Vec2 back = engine.ScreenToCanvas(screen);
        EXPECT_NEAR(back.x, canvas.x, 1e-2) << c.name;
        EXPECT_NEAR(back.y, canvas.y, 1e-2) << c.name;
        Vec2 again = ScreenToWindow(screen, c.window, c.drawable);
        EXPECT_NEAR(again.x, windowPoint.x, 1e-3);
        EXPECT_NEAR(again.y, windowPoint.y, 1e-3);
        Vec2 p2 = PixelToCanvas(pixel, c.drawable);
        EXPECT_NEAR(p2.x, canvas.x, 1e-3);
        EXPECT_NEAR(p2.y, canvas.y, 1e-3);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowMapping,
                         ::testing::Values(MapCase{"wide", {1600, 600}, {1600, 600}},
                                           MapCase{"tall", {600, 1000}, {600, 1000}},
                                           MapCase{"high_dpi_wide", {1280, 600}, {2560, 1200}},
                                           MapCase{"high_dpi_tall", {500, 900}, {1000, 1800}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WindowMapping, TheWindowTopLeftIsTheScreensTopLeftWithYUp) {
    EXPECT_EQ(WindowToScreen({0, 0}, {800, 600}, {800, 600}), (Vec2{0, 600}));
    EXPECT_EQ(WindowToScreen({0, 600}, {800, 600}, {800, 600}), (Vec2{0, 0}));
    // The density doubles (100, 50) to (200, 100) before y is flipped against the drawable height:
    // 1200 - 100 = 1100.
    EXPECT_EQ(WindowToScreen({100, 50}, {800, 600}, {1600, 1200}), (Vec2{200, 1100}));
}

}  // namespace
}  // namespace googly

namespace googly {
namespace {

// The kept window size: what was saved comes back; a missing, damaged or
// absurd file gives the default rather than a window nobody can use.
TEST(KeptWindowSize, ComesBackAndFallsBackToTheDefault) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("googly-size-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // The folder does not exist yet, so this is the missing file case. The save that follows has
    // to create the folder, which the writes in the loop below also rely on.
    EXPECT_EQ(LoadWindowSize(dir.string()).w, 1024);
    SaveWindowSize(dir.string(), {1280, 720});
    WindowSize back = LoadWindowSize(dir.string());
    EXPECT_EQ(back.w, 1280);
    EXPECT_EQ(back.h, 720);
    // In turn: text that does not parse, a size too small to use, a width of the wrong type with
    // no height, and an array where an object belongs.
    for (const char* text : {"{not json", R"({"width": 10, "height": 10})", R"({"width": "big"})", "[]"}) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is loaded.
        std::ofstream(dir / "window.json") << text;
        WindowSize s = LoadWindowSize(dir.string());
        EXPECT_EQ(s.w, 1024) << text;
        EXPECT_EQ(s.h, 768) << text;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace googly
