// Scoreboard wiring (37): plugs that count while they touch the socket of
// their own colour and are put in place at every release of the pointer.
#include <gtest/gtest.h>

#include "engine/ui/Ui.h"
#include "tests/support/TestGame.h"

namespace googly::test {
namespace {

TEST(Level37, APlugOnASocketOfAnotherColourSpringsBack) {
    TestGame g;
    g.Open(37);
    const Vec3 home = World(g, "RedPlug");
    g.Run("drag RedPlug -> Green; drag GreenPlug -> Red");  // each on the other's paint
    EXPECT_EQ(World(g, "RedPlug"), home);
    g.Run("drag YellowPlug -> Yellow");
    g.Frames(2);
    EXPECT_FALSE(g.won());
}

TEST(Level37, APlugLetGoHalfOverItsSocketJumpsOntoIt) {
    TestGame g;
    g.Open(37);
    const Vec3 plug = World(g, "RedPlug"), socket = World(g, "Red");
    // Centre 50 canvas units right of the socket's: the two still overlap.
    g.Run("drag RedPlug by " + std::to_string(int((socket.x - plug.x) * 40 + 50)) + " " +
          std::to_string(int((socket.y - plug.y) * 40)));
    EXPECT_EQ(World(g, "RedPlug"), socket);
}

TEST(Level37, AnotherPlugPassingOverAPlacedOneUnplugsItOnlyUntilTheSocketsNextReport) {
    TestGame g;
    g.Open(37);
    g.Run("drag RedPlug -> Red");
    g.Run("drag YellowPlug -> RedPlug");  // let go on top of it: the yellow one goes home and leaves
    EXPECT_EQ(World(g, "RedPlug"), World(g, "Red"));
    g.Run("drag GreenPlug -> Green; drag YellowPlug -> Yellow");
    g.Frames(1);
    EXPECT_TRUE(g.won());
}

TEST(Level37, TheWinComesWhileTheLastPlugIsStillHeld) {
    TestGame g;
    g.Open(37);
    g.Run("drag RedPlug -> Red; drag GreenPlug -> Green");
    Engine& e = *g.engine;
    const Vec3 from = World(g, "YellowPlug"), to = World(g, "Yellow");
    const Vec2 a = e.CanvasToScreen({from.x * 40, from.y * 40}), b = e.CanvasToScreen({to.x * 40, to.y * 40});
    e.QueueInput({RawInput::Kind::PointerDown, 0, a, {}});
    e.Frame(1.0f / 60);
    for (int i = 1; i <= 40; ++i) {
        e.QueueInput({RawInput::Kind::PointerMove, 0, a + (b - a) * (i / 40.0f), {}});
        e.Frame(1.0f / 60);
    }
    g.Frames(4);  // still pressed
    EXPECT_TRUE(g.won());
}

TEST(Level37, ATapAnywhereSettlesEveryPlugEvenOneStillHeld) {
    TestGame g;
    g.Open(37);
    g.Run("drag RedPlug -> Red");
    Engine& e = *g.engine;
    const Vec3 home = World(g, "YellowPlug");
    const Vec2 a = e.CanvasToScreen({home.x * 40, home.y * 40});
    // A second finger carries the yellow plug into the open and stays down.
    e.QueueInput({RawInput::Kind::PointerDown, 1, a, {}});
    e.Frame(1.0f / 60);
    for (int i = 1; i <= 10; ++i) {
        e.QueueInput({RawInput::Kind::PointerMove, 1, a + Vec2{20.0f * i, 0}, {}});
        e.Frame(1.0f / 60);
    }
    ASSERT_GT(World(g, "YellowPlug").x, home.x + 2);
    // The first finger taps the grass, which drags nothing.
    const Vec2 grass = e.CanvasToScreen({0, -220});
    e.QueueInput({RawInput::Kind::PointerDown, 0, grass, {}});
    e.Frame(1.0f / 60);
    e.QueueInput({RawInput::Kind::PointerUp, 0, grass, {}});
    e.Frame(1.0f / 60);
    EXPECT_EQ(World(g, "YellowPlug"), home);
    EXPECT_EQ(World(g, "RedPlug"), World(g, "Red"));
}

TEST(Level37, EachCableRunsFromItsOutletToItsPlug) {
    TestGame g;
    g.Open(37);
    g.Run("drag GreenPlug by 200 40");  // let go in the open: home again
    g.Frames(1);
    const auto& points = g.Find("GreenCable")->Get<LineRenderer>()->points;
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0], World(g, "GreenOutlet"));
    EXPECT_EQ(points[1], World(g, "GreenPlug"));
}

}  // namespace
}  // namespace googly::test
