// The desktop window opens inside the display's usable area, keeping its shape.
#include <gtest/gtest.h>

#include "engine/backends/sdl/SdlWindow.h"

namespace googly::test {
namespace {

TEST(WindowFit, TheWindowFitsTheUsableAreaAndKeepsItsShape) {
    struct Case {
        WindowSize wanted;
        int usableW, usableH;
        WindowSize fitted;
    };
    // The expected sizes leave 16 of the width and 48 of the height free: 800 x 560 gives 512
    // high, and 1024 * 512 / 768 is cut to 682. In 200 x 150 the wanted size comes back unchanged
    // instead of a tiny window.
    for (const Case& c : {Case{{1024, 768}, 1920, 1040, {1024, 768}}, Case{{1024, 768}, 800, 600, {736, 552}},
                          Case{{1024, 768}, 800, 560, {682, 512}}, Case{{1600, 600}, 1280, 1000, {1264, 474}},
                          Case{{1024, 768}, 200, 150, {1024, 768}}, Case{{400, 300}, 420, 300, {336, 252}}}) {
        const WindowSize f = FitToDisplay(c.wanted, c.usableW, c.usableH);
        EXPECT_EQ(f.w, c.fitted.w) << c.usableW << "x" << c.usableH;
        EXPECT_EQ(f.h, c.fitted.h) << c.usableW << "x" << c.usableH;
    }
}

}  // namespace
}  // namespace googly::test
