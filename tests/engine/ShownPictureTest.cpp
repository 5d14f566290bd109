// A window draws a frame only when its picture changed. The draw list must tell
// every change apart from a repeat, and a screen the player is only looking at
// must stop changing, or nothing is saved.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/ShownPicture.h"
#include "tests/support/TestGame.h"

namespace googly::test {
namespace {

TEST(ShownPicture, TellsAChangedFrameFromARepeat) {
    const DrawList base{RectCommand({0, 0}, {100, 50}, {1, 0, 0, 1}),
                        TextCommand({0, 40}, {200, 30}, "Level 9", 24, {0, 0, 0, 1})};
    struct Case {
        const char* what;
        std::function<void(DrawList&, int& w)> change;
        bool changes;
    };
    const Case cases[] = {
        {"the same again", [](DrawList&, int&) {}, false},
        {"moved by a hair", [](DrawList& l, int&) { l[0].centre.x += 0.001f; }, true},
        {"tinted", [](DrawList& l, int&) { l[0].color.a = 0.5f; }, true},
        {"a new text", [](DrawList& l, int&) { l[1].text = "Level 10"; }, true},
        {"one hidden", [](DrawList& l, int&) { l.pop_back(); }, true},
        {"an overlay on top",
         [](DrawList& l, int&) {
             l.push_back(RectCommand({0, 0}, {10, 10}, {}));
         },
         true},
        {"a resized window", [](DrawList&, int& w) { w = 1025; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShownPicture shown;
        DrawList first = base;
        ASSERT_TRUE(shown.Changes(first, 1024, 768)) << "nothing was shown yet";
        DrawList next = base;
        int w = 1024;
        c.change(next, w);
        EXPECT_EQ(shown.Changes(next, w, 768), c.changes);
        DrawList again = shown.list();
        EXPECT_FALSE(shown.Changes(again, w, 768)) << "what was taken is what is shown";
        shown.Forget();
        again = shown.list();
        EXPECT_TRUE(shown.Changes(again, w, 768)) << "a forgotten picture is drawn again";
    }
}

// Frames of `seconds` whose picture differs from the frame before.
int ChangedFrames(TestGame& game, float seconds) {
    ShownPicture shown;
    DrawList list = game.engine->BuildDrawList();
    shown.Changes(list, 844, 390);
    int changed = 0;
    for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
        game.Frames(1);
        list = game.engine->BuildDrawList();
        changed += shown.Changes(list, 844, 390);
    }
    return changed;
}

TEST(ShownPicture, AStillScreenStopsChangingAndATapChangesIt) {
    struct Screen {
        const char* scene;
        const char* tap;
    };
    for (const Screen s : {Screen{"MainMenu", "SettingsButton"}, Screen{"level9", "Plus"}}) {
        SCOPED_TRACE(s.scene);
        TestGame game;
        game.engine->SetScreenSize({844, 390});
        game.Open(game.engine->BuildIndexOf(s.scene));
        game.Seconds(2.0f);  // what slides in at the start has arrived
        EXPECT_LE(ChangedFrames(game, 4.0f), 8);
        ShownPicture shown;
        DrawList before = game.engine->BuildDrawList();
        shown.Changes(before, 844, 390);
        game.Run("tap " + std::string(s.tap));
        game.Frames(30);  // a panel slides in
        DrawList after = game.engine->BuildDrawList();
        EXPECT_TRUE(shown.Changes(after, 844, 390)) << "the tap shows";
    }
}

}  // namespace
}  // namespace googly::test
