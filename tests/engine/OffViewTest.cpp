// Panels parked outside the safe area wait unseen and untouchable on every
// screen shape, and show up once they slide in; small icons take a finger
// over their whole hit area.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/ProbeScripts.h"
#include "tests/support/SceneFile.h"
#include "tests/support/TestGame.h"
#include "tests/support/TestNames.h"

namespace googly::test {
namespace {

// Builds a canvas with a panel parked below it and another to its right, then asks the engine two
// questions: which colours and texts the draw list holds, and which object a raycast finds. The
// fixture repeats this for several screen sizes, first with both panels parked and then after
// their animators have slid them in. Every image has its own colour, so a colour in the draw list
// tells which object was drawn. The last test uses the same scene to probe the edges of a small
// icon's hit area.
const char* kScene = R"({ "objects": [
  { "name": "Canvas", "rect": { "size": [800, 600] }, "canvas": {}, "children": [
    { "name": "Sky", "rect": { "size": [1600, 1200] }, "image": { "color": "#0000FF", "raycast": false } },
    { "name": "Panel", "rect": { "pos": [0, -900], "size": [800, 600] },
      "animator": { "flags": { "open": { "duration": 0.2, "on": { "pos": [0, 0] } } } },
      "children": [
        { "name": "Shade", "rect": { "size": [1600, 1200] }, "image": { "color": "#00FF00" } },
        { "name": "Close", "rect": { "pos": [0, 0], "size": [100, 60] }, "image": { "color": "#FF0000" },
          "button": { "onClick": "Probe.Clicked" } },
        { "name": "Caption", "rect": { "pos": [0, 100], "size": [200, 40] }, "text": { "value": "Parked" } }
      ] },
    { "name": "Side", "rect": { "pos": [1000, 0], "size": [300, 300] }, "image": { "color": "#FFFF00" },
      "animator": { "flags": { "open": { "duration": 0.2, "on": { "pos": [250, 0] } } } } },
    { "name": "Icon", "rect": { "pos": [-300, 200], "size": [40, 40], "hit": [68, 68] }, "image": { "color": "#FFFFFF" },
      "button": { "onClick": "Probe.Clicked" } },
    { "name": "Probe", "scripts": [ { "class": "Probe" } ] }
  ] } ] })";

const Color kSky{0, 0, 1}, kShade{0, 1, 0}, kClose{1, 0, 0}, kSide{1, 1, 0};

// Matches by the summed difference of red, green and blue, with a little room for rounding. Alpha
// is not compared, so a faded image still counts as drawn.
bool Draws(const DrawList& list, Color c) {
    for (const DrawCommand& d : list)
        if (std::fabs(d.color.r - c.r) + std::fabs(d.color.g - c.g) + std::fabs(d.color.b - c.b) < 0.01f) return true;
    return false;
}

// Looks for a text command with exactly this string; part of a longer text does not match.
bool DrawsText(const DrawList& list, const std::string& text) {
    for (const DrawCommand& d : list)
        if (d.kind == DrawCommand::Kind::Text && d.text == text) return true;
    return false;
}

class OffViewTest : public ::testing::TestWithParam<Vec2> {
protected:
    void SetUp() override {
        game.OpenFixtureText(scene.path());
        game.engine->SetScreenSize(GetParam());
    }
    SceneObject* HitAt(Vec2 canvas) { return game.engine->events().Raycast(game.engine->CanvasToScreen(canvas)); }
    // Half a second is well past the 0.2 seconds each slide takes, so both panels are at rest when
    // this returns.
    void Open() {
        for (const char* name : {"Panel", "Side"}) game.Find(name)->Get<Animator>()->SetBool("open", true);
        game.Seconds(0.5f);
    }
    SceneFile scene{kScene};
    TestGame game;
};

TEST_P(OffViewTest, AParkedPanelIsNeitherDrawnNorHit) {
    const DrawList list = game.engine->BuildDrawList();
    EXPECT_TRUE(Draws(list, kSky)) << "the background fills the screen";
    for (Color c : {kShade, kClose, kSide}) EXPECT_FALSE(Draws(list, c)) << c.r << c.g << c.b;
    EXPECT_FALSE(DrawsText(list, "Parked"));
    // The middle of the parked panel, a point nearer the canvas, and the middle of Side. The
    // second matters because Shade is 1200 high around y -900 and so reaches up to -300, the lower
    // edge of the canvas: y -400 is inside Shade but still outside the canvas.
    for (Vec2 p : {Vec2{0, -900}, Vec2{0, -400}, Vec2{1000, 0}}) {
        SceneObject* hit = HitAt(p);
        // A null hit passes, and the message is built only on failure, so hit->name is not read
        // through a null pointer.
        EXPECT_TRUE(!hit || hit->name == "Sky") << "hit " << hit->name << " at " << p.x << "," << p.y;
    }
}

TEST_P(OffViewTest, ASlidInPanelIsDrawnAndHit) {
    Open();
    const DrawList list = game.engine->BuildDrawList();
    for (Color c : {kShade, kClose, kSide}) EXPECT_TRUE(Draws(list, c)) << c.r << c.g << c.b;
    EXPECT_TRUE(DrawsText(list, "Parked"));
    ASSERT_NE(HitAt({0, 0}), nullptr);
    // Shade covers this point too, but Close comes after it among the children and wins. Side now
    // spans x 100 to 400 and leaves the centre free.
    EXPECT_EQ(HitAt({0, 0})->name, "Close");
}

INSTANTIATE_TEST_SUITE_P(ScreenShapes, OffViewTest,
                         ::testing::Values(Vec2{800, 600}, Vec2{390, 844}, Vec2{844, 390}, Vec2{1600, 600},
                                           Vec2{800, 800}, Vec2{2560, 1080}),
                         [](const ::testing::TestParamInfo<Vec2>& i) {
                             return std::to_string(static_cast<int>(i.param.x)) + "x" +
                                    std::to_string(static_cast<int>(i.param.y));
                         });

TEST(HitAreaTest, AnIconTakesAFingerOverItsHitAreaOnly) {
    SceneFile scene{kScene};
    TestGame game;
    game.OpenFixtureText(scene.path());
    const Vec2 centre{-300, 200};
    struct Case {
        Vec2 offset;
        bool hits;
    };
    // The image reaches 20 from its centre and the hit area 34. Offsets of 30 and 33 are off the
    // picture but still hit, while 36 and 40 are past both.
    for (const Case& c : {Case{{0, 0}, true}, Case{{30, 0}, true}, Case{{-30, 30}, true}, Case{{0, -33}, true},
                          Case{{36, 0}, false}, Case{{0, 40}, false}}) {
        SceneObject* hit = game.engine->events().Raycast(game.engine->CanvasToScreen(centre + c.offset));
        EXPECT_EQ(hit && hit->name == "Icon", c.hits) << c.offset.x << "," << c.offset.y;
    }
}

}  // namespace
}  // namespace googly::test
