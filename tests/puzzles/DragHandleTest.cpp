// The shared drag handle, the drop slot and the end-of-drag decisions of the
// drop-on-target pieces, on small scenes inside the level frame.
#include <gtest/gtest.h>

#include "engine/ui/Ui.h"
#include "tests/support/SceneFile.h"
#include "tests/support/TestGame.h"

namespace googly::test {
namespace {

// A level around the given playfield objects, with its controller and toolbar.
// A draggable piece as the levels build them.
std::string Piece(const std::string& name, const std::string& script, const std::string& pos,
                  const std::string& extra = "") {
    return R"({ "name": ")" + name + R"(", "rect": { "pos": )" + pos + R"(, "size": [40, 40] }, )" + extra +
           R"("image": { "color": "#C62828" }, "canvasGroup": {}, "collider": { "trigger": true },
             "body": { "type": "kinematic", "gravity": 0 }, "scripts": [ { "class": ")" +
           script + R"(", "canvas": "Canvas" } ] })";
}

std::string Target(const std::string& name, const std::string& pos, const std::string& extra = "",
                   const std::string& size = "[60, 60]") {
    return R"({ "name": ")" + name + R"(", "rect": { "pos": )" + pos + R"(, "size": )" + size + " }, " + extra +
           R"("collider": { "trigger": true } })";
}

class DragScene {
public:
    explicit DragScene(const std::string& objects, Vec2 screen = {800, 600}) : file_(InLevelFrame(objects)) {
        game.engine->SetScreenSize(screen);
        game.OpenFixtureText(file_.path());
    }
    Vec2 anchored(const char* name) { return game.Find(name)->Get<RectTransform>()->anchoredPosition(); }
    Vec3 world(const char* name) { return game.Find(name)->transform.position(); }

private:
    SceneFile file_;

public:
    TestGame game;
};

struct ScaleCase {
    Vec2 screen;
    float canvasUnits;  // moved by a 100 px swipe
};
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << "screen " << c.screen.x << "x" << c.screen.y; }

class DragHandleScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(DragHandleScale, TheFingersPixelsAreDividedByTheCanvasScale) {
    DragScene s(Piece("Piece", "DragAndDrop", "[0, 0]"), GetParam().screen);
    s.game.Run("swipe Piece right 100");
    EXPECT_NEAR(s.anchored("Piece").x, GetParam().canvasUnits, 0.01);
    EXPECT_NEAR(s.anchored("Piece").y, 0, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Screens, DragHandleScale,
                         ::testing::Values(ScaleCase{{1600, 1200}, 50}, ScaleCase{{400, 300}, 200},
                                           ScaleCase{{800, 600}, 100}));

TEST(DragHandle, APressWithoutADragTakesNoDecision) {
    // The piece already lies in the hand: only a real drag's end decides.
    DragScene s(
        R"({ "name": "Palm", "tag": "Hand", "rect": { "size": [120, 120] }, "collider": { "trigger": true } },)" +
        Piece("Ball", "DragAndDrop", "[0, 0]"));
    s.game.Run("tap Ball");
    s.game.Run("drag Ball by 3 2");  // under the drag threshold
    s.game.Seconds(0.2f);
    EXPECT_FALSE(s.game.won());
    s.game.Run("drag Ball by 20 0");
    s.game.Frames(1);
    EXPECT_TRUE(s.game.won());
}

TEST(DragHandle, HitsAreBlockedAgainAfterTheDrag) {
    DragScene s(Piece("Ball", "DragAndDrop", "[0, 0]"));
    s.game.Run("drag Ball by 100 0");
    EXPECT_TRUE(s.game.Find("Ball")->Get<CanvasGroup>()->blocksRaycasts);
    s.game.Run("drag Ball by 100 0");  // the piece still takes the next press
    EXPECT_NEAR(s.anchored("Ball").x, 200, 0.01);
}

const std::string kSlot =
    R"({ "name": "Slot", "rect": { "pos": [200, 100], "size": [160, 160] }, "image": { "color": "#FFFFFF" },
         "scripts": [ { "class": "ItemSlot" } ] },)";

TEST(ItemSlot, APieceLetGoOverTheSlotTakesItsPlace) {
    DragScene s(kSlot + Piece("Ball", "DragAndDrop", "[0, 0]"));
    s.game.Run("drag Ball by 240 60");  // over the slot, off its centre
    EXPECT_NEAR(s.anchored("Ball").x, 200, 0.01);
    EXPECT_NEAR(s.anchored("Ball").y, 100, 0.01);
}

TEST(ItemSlot, ThePiecesOwnDecisionStillRunsAfterTheDrop) {
    // A cup with no holder to remember goes back to its start, slot or not.
    DragScene s(kSlot + Piece("Cup", "Level58_DragAndDrop", "[-100, -100]"));
    s.game.Run("drag Cup by 300 200");
    EXPECT_NEAR(s.anchored("Cup").x, -100, 0.01);
    EXPECT_NEAR(s.anchored("Cup").y, -100, 0.01);
}

TEST(Level29Drag, ReturnsToStartAtZeroDepthOrTakesTheTouchedObjectsFullPosition) {
    DragScene s(Target("Cup", "[200, 0]", R"("z": 2, )") + "," +
                Piece("Biscuit", "Level29Drag", "[-200, 0]", R"("z": 3, )"));
    s.game.Run("drag Biscuit by 100 100");
    EXPECT_EQ(s.world("Biscuit"), (Vec3{-5, 0, 0}));
    EXPECT_FALSE(s.game.won());
    s.game.Run("drag Biscuit -> Cup");
    EXPECT_EQ(s.world("Biscuit"), s.world("Cup"));
    EXPECT_EQ(s.world("Biscuit").z, 2);
    s.game.Frames(1);
    EXPECT_TRUE(s.game.won());
}

// Frame by frame through the engine's own input queue, so the release can
// fall in the very step that reports the leave.
class TwoCollidersLevel29 : public ::testing::TestWithParam<bool> {};

TEST_P(TwoCollidersLevel29, TheLeaveOfOneClearsTheContactUntilTheOtherStaysAgain) {
    // The biscuit starts on both; a small cup sits on it, a wide saucer round it.
    DragScene s(Target("Saucer", "[0, 0]", "", "[400, 100]") + "," + Target("Cup", "[0, 0]") + "," +
                Piece("Biscuit", "Level29Drag", "[0, 0]"));
    Engine& e = *s.game.engine;
    const float step = 0.02f;  // one physics step a frame
    Vec2 p = e.CanvasToScreen({0, 0});
    e.QueueInput({RawInput::Kind::PointerDown, 0, p, {}});
    e.Frame(step);
    e.QueueInput({RawInput::Kind::PointerMove, 0, p + Vec2{120, 0}, {}});  // off the cup, still on the saucer
    e.Frame(step);
    if (GetParam()) e.Frame(step);  // one more step: the saucer's stay comes in
    e.QueueInput({RawInput::Kind::PointerUp, 0, p + Vec2{120, 0}, {}});
    e.Frame(step);
    if (GetParam()) EXPECT_EQ(s.world("Biscuit"), s.world("Saucer"));
    else EXPECT_EQ(s.world("Biscuit"), (Vec3{0, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(ReleaseTiming, TwoCollidersLevel29, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "AfterTheNextStay" : "InTheLeavingStep"; });

TEST(Level58_DragAndDrop, OnlyTheExactNameHolderCounts) {
    DragScene s(Target("holder", "[100, 0]") + "," + Piece("Cup", "Level58_DragAndDrop", "[-100, 0]"));
    s.game.Run("drag Cup -> holder");
    s.game.Frames(1);
    EXPECT_FALSE(s.game.won());
    EXPECT_EQ(s.world("Cup"), (Vec3{-2.5f, 0, 0}));
}

TEST(Level50, ATouchIsLatchedAndTheDropGoesToTheLastObjectEntered) {
    DragScene s(Target("First", "[-100, 0]", R"("z": 4, )") + "," + Target("Second", "[100, 0]", R"("z": 4, )") + "," +
                Piece("Ball", "Level50", "[-300, 0]"));
    s.game.Run("drag Ball by 600 0");  // through both, let go in empty space
    EXPECT_EQ(s.world("Ball"), (Vec3{2.5f, 0, 0}));
    s.game.Frames(1);
    EXPECT_TRUE(s.game.won());
}

}  // namespace
}  // namespace googly::test
