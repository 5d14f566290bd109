// Reduced motion: an interface animator's moves land at once while its timing,
// fades and events stay; play animations keep moving; the player's stored
// choice holds over the system's.
#include <gtest/gtest.h>

#include "tests/support/ProbeScripts.h"
#include "tests/support/SceneFile.h"
#include "tests/support/TestGame.h"

namespace googly::test {
namespace {

// Opens two animators together, an interface panel marked reducible and a play piece that is not,
// and samples them at three moments: just after the start, past the panel's event and past the
// end. Position, alpha and the event's call are checked apart, since reduced motion may change
// only the first, and only for the panel.
const char* kScene = R"({ "objects": [
  { "name": "Canvas", "rect": { "size": [800, 600] }, "canvas": {}, "children": [
    { "name": "Panel", "rect": { "pos": [0, -900], "size": [200, 100] }, "image": { "color": "#FFFFFF" },
      "animator": { "reducible": true, "flags": { "open": { "duration": 0.5, "on": { "pos": [0, 0], "alpha": 0.5,
        "events": [ { "time": 0.4, "call": "Probe.Clicked" } ] } } } } },
    { "name": "Piece", "rect": { "pos": [-300, 0], "size": [50, 50] }, "image": { "color": "#FF0000" },
      "animator": { "flags": { "open": { "duration": 0.5, "on": { "pos": [300, 0] } } } } },
    { "name": "Probe", "scripts": [ { "class": "Probe" } ] }
  ] } ] })";

float X(TestGame& g, const char* name) { return g.Find(name)->Get<RectTransform>()->anchoredPosition().x; }
float Y(TestGame& g, const char* name) { return g.Find(name)->Get<RectTransform>()->anchoredPosition().y; }

// One pairing of the player's stored choice with the system's setting, and the result the engine
// should reach from them.
struct Case {
    int stored;  // -1: no choice stored
    bool system;
    bool reduced;
};

class ReducedMotion : public ::testing::TestWithParam<Case> {};

TEST_P(ReducedMotion, OnlyTheInterfacesMovesLandAtOnce) {
    const Case c = GetParam();
    SceneFile scene{kScene};
    TestGame game;
    if (c.stored >= 0) game.store().SetInt(kReducedMotionKey, c.stored);
    game.engine->SetSystemReducedMotion(c.system);
    game.OpenFixtureText(scene.path());
    ASSERT_EQ(game.engine->reducedMotion(), c.reduced);
    for (const char* name : {"Panel", "Piece"}) game.Find(name)->Get<Animator>()->SetBool("open", true);
    // Two frames are a small part of the half second, so a sliding panel is still near -900 and
    // the piece near -300. The fade from 1 to 0.5 has barely begun.
    game.Frames(2);
    if (c.reduced) EXPECT_FLOAT_EQ(Y(game, "Panel"), 0) << "the panel is in place at once";
    else EXPECT_LT(Y(game, "Panel"), -800) << "the panel slides";
    EXPECT_LT(X(game, "Piece"), -250) << "a play animation moves as always";
    EXPECT_GT(game.Find("Panel")->Get<Image>()->color.a, 0.9f) << "fades keep their time";
    Probe* probe = game.Find("Probe")->Get<Probe>();
    EXPECT_EQ(probe->Count("click"), 0) << "events keep their time";
    // Together with the two frames this passes the event at 0.4 seconds; the 0.2 seconds after it
    // pass the end at 0.5.
    game.Seconds(0.45f);
    EXPECT_EQ(probe->Count("click"), 1);
    game.Seconds(0.2f);
    EXPECT_FLOAT_EQ(Y(game, "Panel"), 0);
    EXPECT_FLOAT_EQ(X(game, "Piece"), 300);
}

// With nothing stored the system decides, both ways. The last two store the opposite of the
// system's setting, so they fail if the stored choice does not win.
INSTANTIATE_TEST_SUITE_P(Choices, ReducedMotion,
                         ::testing::Values(Case{-1, false, false}, Case{-1, true, true}, Case{1, false, true},
                                           Case{0, true, false}));

}  // namespace
}  // namespace googly::test
