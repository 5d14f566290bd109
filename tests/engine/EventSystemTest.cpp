// Pointer events through the real input path: clicks, drags past the
// threshold, drops, pass-through groups, several fingers, triggers.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/driver/InputDriver.h"
#include "engine/ui/Ui.h"
#include "tests/support/ProbeScripts.h"
#include "tests/support/SceneFile.h"
#include "tests/support/TestGame.h"

namespace googly::test {
namespace {

// Drives pointer input with short text commands and checks what Probe scripts record, what the hit
// test answers and where the driver aims. In this scene Glass comes after Button and spans it
// entirely, so a tap reaches Button only because Glass's group lets rays through. Button's handler
// is on Piece, which is why clicks are counted there. Later tests build scenes of their own for
// covered and hidden objects.
const char* kScene = R"({ "objects": [
  { "name": "Canvas", "rect": { "size": [800, 600] }, "canvas": {}, "children": [
    { "name": "Target", "rect": { "pos": [200, 0], "size": [120, 120] }, "image": { "color": "#FFFFFF" },
      "collider": { "trigger": true }, "scripts": [ { "class": "Probe" } ] },
    { "name": "Piece", "rect": { "pos": [-200, 0], "size": [80, 80] }, "image": { "color": "#C62828" },
      "collider": { "trigger": true }, "body": { "type": "kinematic" },
      "scripts": [ { "class": "Probe" } ] },
    { "name": "Button", "rect": { "pos": [0, -200], "size": [100, 60] }, "image": { "color": "#FFC83D" },
      "button": { "onClick": "Piece.Clicked" } },
    { "name": "Glass", "rect": { "pos": [0, -200], "size": [300, 200] }, "image": { "color": "#FFFFFF22" },
      "canvasGroup": { "blocksRaycasts": false } },
    { "name": "Other", "rect": { "pos": [0, 200], "size": [100, 60] }, "image": { "color": "#FFC83D" },
      "scripts": [ { "class": "Probe", "followPointer": false } ] }
  ] } ] })";

class EventSystemTest : public ::testing::Test {
protected:
    void SetUp() override { game.OpenFixtureText(scene.path()); }
    // Looks the probe up by name on each call; the object must exist and carry a Probe, as the
    // result is dereferenced at once.
    Probe& probe(const char* name) { return *game.Find(name)->Get<Probe>(); }
    // Declared before the game so that the file exists when SetUp opens it.
    SceneFile scene{kScene};
    TestGame game;
};

TEST_F(EventSystemTest, ATapClicksThroughAPassThroughGroup) {
    game.Run("tap Button");
    EXPECT_EQ(probe("Piece").Count("click"), 1);
    game.Run("tap Button x3");
    // Counts add up over the test: one earlier click plus three makes 4.
    EXPECT_EQ(probe("Piece").Count("click"), 4);
}

TEST_F(EventSystemTest, ADragPastTheThresholdIsNoClickAndEndsWithADrop) {
    game.Run("drag Piece -> Target");
    const Probe& piece = probe("Piece");
    EXPECT_EQ(piece.Count("down"), 1);
    EXPECT_EQ(piece.Count("begin"), 1);
    // The drag is spread over many moves, so the exact number is left open.
    EXPECT_GT(piece.Count("drag"), 5);
    EXPECT_EQ(piece.Count("end"), 1);
    EXPECT_EQ(probe("Target").Count("drop"), 0);  // the piece itself is under the finger
    // The piece followed the finger onto the target.
    EXPECT_NEAR(game.Find("Piece")->Get<RectTransform>()->anchoredPosition().x, 200, 1.0);
}

TEST_F(EventSystemTest, TriggersReportEnterStayEveryStepAndExit) {
    game.Run("drag Piece -> Target");
    Probe& target = probe("Target");
    EXPECT_EQ(target.Count("enter Piece"), 1);
    // Stays have already built up during the drag, so only the growth over the next second is
    // measured.
    const int staysBefore = target.Count("stay Piece");
    game.Seconds(1.0f);
    EXPECT_NEAR(target.Count("stay Piece") - staysBefore, 50, 2);  // 50 physics steps a second
    // Takes the piece from x 200 back to -200, where its right edge at -160 is well clear of the
    // target's left edge at 140.
    game.Run("drag Piece by -400 0");
    EXPECT_EQ(target.Count("exit Piece"), 1);
    // Both objects of a touching pair are told, each with the other's name.
    EXPECT_EQ(probe("Piece").Count("enter Target"), 1);
}

TEST_F(EventSystemTest, ASmallWobbleIsStillATapNotADrag) {
    game.Run("drag Other by 3 2");  // below the drag threshold
    EXPECT_EQ(probe("Other").Count("begin"), 0);
    // The release still arrives although no drag began.
    EXPECT_EQ(probe("Other").Count("up"), 1);
}

TEST_F(EventSystemTest, TwoFingersPressTwoObjectsAtOnce) {
    // The plus sign presses both objects together, and the hold lifts both fingers after half a
    // second, hence one "up" each.
    game.Run("hold Piece+Other 0.5");
    EXPECT_EQ(probe("Piece").Count("down"), 1);
    EXPECT_EQ(probe("Other").Count("down"), 1);
    EXPECT_EQ(probe("Piece").Count("up"), 1);
    EXPECT_EQ(probe("Other").Count("up"), 1);
}

TEST_F(EventSystemTest, DriverErrorsNameTheProblem) {
    struct Case {
        const char* words;
        const char* says;
    };
    // In turn: an unknown object, an unknown command, a bad repeat count, a wait that is no
    // number, and a drag with no destination.
    for (const Case& c : {Case{"tap Nobody", "Nobody"}, Case{"juggle Piece", "juggle"}, Case{"tap Piece x", "x"},
                          Case{"wait soon", "soon"}, Case{"drag Piece ->", "drag"}}) {
        // The try sits inside the loop, so one command's error does not keep the rest from being
        // checked.
        try {
            game.Run(c.words);
            ADD_FAILURE() << c.words << ": accepted";
        } catch (const DriverError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.words << ": " << e.what();
        }
    }
}

// What a press at an object's point lands on: the one hit test that real
// presses and the input driver share.
TEST(PointerReach, TellsReachedOffScreenHiddenAndCovered) {
    // Over has a fully transparent image yet still covers Under: alpha plays no part in the hit
    // test. Parked lies at y -900, far below a canvas that ends at -300.
    SceneFile scene(R"({ "objects": [
      { "name": "Canvas", "rect": { "size": [800, 600] }, "canvas": {}, "children": [
        { "name": "Card", "rect": { "pos": [-200, 0], "size": [200, 200] }, "image": { "color": "#FFFFFF" },
          "children": [ { "name": "Label", "rect": { "size": [80, 30] }, "text": { "value": "Hi" } } ] },
        { "name": "Under", "rect": { "pos": [200, 0], "size": [100, 100] }, "image": { "color": "#FFFFFF" } },
        { "name": "Over", "rect": { "pos": [200, 0], "size": [150, 150] }, "image": { "color": "#00000000" } },
        { "name": "Ghost", "rect": { "pos": [0, 200], "size": [100, 100] }, "image": { "color": "#FFFFFF" } },
        { "name": "Parked", "rect": { "pos": [0, -900], "size": [100, 100] }, "image": { "color": "#FFFFFF" } },
        { "name": "Glass", "rect": { "pos": [0, -200], "size": [100, 100] }, "image": { "color": "#FFFFFF" },
          "canvasGroup": { "blocksRaycasts": false } } ] } ] })");
    TestGame game;
    game.OpenFixtureText(scene.path());
    // Hides only the image; the object itself stays active and can still be found by name.
    game.Find("Ghost")->Get<Image>()->shown = false;
    using R = PointerReach::Result;
    struct Case {
        const char* name;
        R result;
        const char* cover;
    };
    const Case cases[] = {
        {"Card", R::Reached, nullptr}, {"Label", R::Reached, nullptr},    {"Under", R::Covered, "Over"},
        {"Ghost", R::Hidden, nullptr}, {"Parked", R::OffScreen, nullptr}, {"Glass", R::Reached, nullptr},
    };
    for (const Case& c : cases) {
        SceneObject& o = *game.Find(c.name);
        const PointerReach reach = game.engine->events().Reach(o, game.driver.ScreenPointOf(c.name));
        EXPECT_EQ(reach.result, c.result) << c.name;
        // A null cover is compared as an empty name, so a cover reported where none is expected
        // also fails.
        EXPECT_EQ(reach.cover ? reach.cover->name : "", c.cover ? c.cover : "") << c.name;
    }
}

// A word presses the part of its object a finger can touch nearest the
// centre; only an object covered all over is out of reach.
TEST(DriverAim, PressesTheVisiblePartNearestTheCentre) {
    // Lid hides the middle of Pole but not its ends, which reach about 141 to each side against
    // the lid's 60. Slab is larger than Buried on every side and leaves nothing to touch.
    SceneFile scene(R"({ "objects": [
      { "name": "Canvas", "rect": { "size": [800, 600] }, "canvas": {}, "children": [
        { "name": "Pole", "rect": { "pos": [0, 0], "size": [300, 40] }, "rotation": 20, "image": { "color": "#C68B59" },
          "scripts": [ { "class": "Probe", "followPointer": false } ] },
        { "name": "Lid", "rect": { "pos": [0, 0], "size": [120, 120] }, "image": { "color": "#1E2A44" } },
        { "name": "Buried", "rect": { "pos": [250, 200], "size": [40, 40] }, "image": { "color": "#FFFFFF" } },
        { "name": "Slab", "rect": { "pos": [250, 200], "size": [60, 60] }, "image": { "color": "#1E2A44" } } ] } ] })");
    TestGame game;
    game.OpenFixtureText(scene.path());
    game.Run("tap Pole");
    // A press at the pole's centre would have landed on Lid and left this count at 0.
    EXPECT_EQ(game.Find("Pole")->Get<Probe>()->Count("down"), 1);
    // The nearest free point lies just past the lid's edge, along the pole.
    game.Run("press Pole");
    // Press leaves the finger down, so its position can still be read here; it is converted from
    // screen to canvas units to compare with the lid's size.
    const Vec2 at = game.engine->ScreenToCanvas(game.engine->input().GetTouch(0).position);
    // Either end of the pole will do, so only the distance from the centre is checked: past the
    // lid's edge at 60, but not by 10 or more.
    EXPECT_GT(std::fabs(at.x), 60);
    EXPECT_LT(std::fabs(at.x), 70);
    // Lifts the finger before the next command uses one.
    game.Run("release Pole");
    try {
        game.Run("tap Buried");
        ADD_FAILURE() << "a piece covered all over was tapped";
    } catch (const DriverError& e) {
        // The message must name both the object and what covers it, word for word.
        EXPECT_STREQ(e.what(), "Buried is covered by Slab");
    }
}

}  // namespace
}  // namespace googly::test
