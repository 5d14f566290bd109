/*
 * Builds SDL events by hand, feeds them to an SdlInputMapper and checks the RawInput records and
 * WindowAction that come back. The first tests use the mapper alone through a fixture that sets
 * its sizes beforehand, because mouse and finger positions are scaled from those. The later ones
 * queue the records into a running test game and step its frames, so a click or shake is followed
 * through to a button, a touch count or a win. The last tests cover what a scene load does to held
 * touches, and what the back action closes or opens.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/backends/sdl/LogicClock.h"
#include "engine/backends/sdl/SafeArea.h"
#include "engine/backends/sdl/SdlInput.h"
#include "engine/backends/sdl/WindowCore.h"
#include "tests/support/TestGame.h"

namespace googly {
namespace {

// Positions are in window units with y down, as SDL reports them. The event starts zeroed, so its
// source id is 0 and it counts as a real mouse unless a test changes that field.
SDL_Event MouseButton(bool down, int button, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = static_cast<Uint8>(button);
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMove(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Sets just the keycode and leaves the scancode at zero, so these tests pass only while the mapper
// goes by keycode.
SDL_Event Key(bool down, SDL_Keycode k, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    e.key.repeat = repeat;
    return e;
}

// SDL gives touch positions as fractions of the window, 0 to 1 with y down, so nx and ny don't
// depend on the window's size.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float nx, float ny) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = nx;
    e.tfinger.y = ny;
    return e;
}

// GoogleTest builds a new fixture for each test, so no pin, held key or finger is carried from one
// test to the next.
class Mapper : public ::testing::Test {
protected:
    void SetUp() override { m.SetSizes({800, 600}, {1600, 1200}); }  // a high-DPI window
    // Starts from an empty list for each event, so what is returned was caused by that event
    // alone. The action is handed out only to callers that pass a pointer.
    std::vector<RawInput> Feed(const SDL_Event& e, WindowAction* action = nullptr) {
        std::vector<RawInput> out;
        WindowAction a = m.Handle(e, out);
        if (action) *action = a;
        return out;
    }
    SdlInputMapper m;
};

TEST_F(Mapper, TheMouseIsPointerZeroInDrawablePixelsWithYUp) {
    auto down = Feed(MouseButton(true, SDL_BUTTON_LEFT, 100, 50));
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].kind, RawInput::Kind::PointerDown);
    EXPECT_EQ(down[0].pointer, 0);
    // The drawable is twice the window, and y is turned over: x is 100 * 2 = 200 and y is 1200 -
    // 50 * 2 = 1100.
    EXPECT_EQ(down[0].position, (Vec2{200, 1100}));
    auto move = Feed(MouseMove(110, 60));
    ASSERT_EQ(move.size(), 1u);
    EXPECT_EQ(move[0].kind, RawInput::Kind::PointerMove);
    EXPECT_EQ(move[0].position, (Vec2{220, 1080}));
    auto up = Feed(MouseButton(false, SDL_BUTTON_LEFT, 110, 60));
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].kind, RawInput::Kind::PointerUp);
    // A release with no press (pressed outside the window) says nothing.
    EXPECT_TRUE(Feed(MouseButton(false, SDL_BUTTON_LEFT, 110, 60)).empty());
}

TEST_F(Mapper, MouseEventsCopiedFromTouchesAreLeftToTheFingerEvents) {
    SDL_Event e = MouseButton(true, SDL_BUTTON_LEFT, 10, 10);
    // SDL puts this id on mouse events it makes up from a touch. The same touch also arrives as
    // finger events, so taking both would press twice.
    e.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_TRUE(Feed(e).empty());
}

TEST_F(Mapper, RightClickPinsASecondFingerWhereTheCursorIsAndLiftsItThere) {
    Feed(MouseMove(400, 300));
    auto pin = Feed(MouseButton(true, SDL_BUTTON_RIGHT, 400, 300));
    ASSERT_EQ(pin.size(), 1u);
    EXPECT_EQ(pin[0].kind, RawInput::Kind::PointerDown);
    EXPECT_EQ(pin[0].pointer, SdlInputMapper::kPinnedPointer);
    // The window point (400, 300) doubles to (800, 600), and turning y over in a height of 1200
    // gives 600 again.
    EXPECT_EQ(pin[0].position, (Vec2{800, 600}));
    EXPECT_TRUE(m.pinned());
    EXPECT_TRUE(Feed(MouseButton(false, SDL_BUTTON_RIGHT, 400, 300)).empty());  // stays down

    // The mouse is still the first finger while the pin holds.
    auto drag = Feed(MouseButton(true, SDL_BUTTON_LEFT, 500, 300));
    ASSERT_EQ(drag.size(), 1u);
    EXPECT_EQ(drag[0].pointer, 0);
    // Lets go of the left button so that the next record can come only from the pin.
    Feed(MouseButton(false, SDL_BUTTON_LEFT, 600, 300));

    // The second right press comes from another place on purpose. Had the mapper used the cursor,
    // the lift would be at (200, 1000) and the game would see the finger jump before it left.
    auto lift = Feed(MouseButton(true, SDL_BUTTON_RIGHT, 100, 100));
    ASSERT_EQ(lift.size(), 1u);
    EXPECT_EQ(lift[0].kind, RawInput::Kind::PointerUp);
    EXPECT_EQ(lift[0].pointer, SdlInputMapper::kPinnedPointer);
    EXPECT_EQ(lift[0].position, (Vec2{800, 600}));  // where it was pinned, not where the cursor is
    EXPECT_FALSE(m.pinned());
}

TEST_F(Mapper, FingersAreRealTouchesWithTheirOwnPointers) {
    // SDL's finger ids are arbitrary, while pointers are small numbers given out from the lowest
    // free one. The position is 0.25 * 1600 = 400 and 1200 - 0.25 * 1200 = 900.
    auto a = Feed(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f));
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].pointer, 0);
    EXPECT_EQ(a[0].position, (Vec2{400, 900}));
    auto b = Feed(Finger(SDL_FINGERDOWN, 78, 0.75f, 0.5f));
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].pointer, 1);
    auto move = Feed(Finger(SDL_FINGERMOTION, 78, 0.5f, 0.5f));
    ASSERT_EQ(move.size(), 1u);
    EXPECT_EQ(move[0].pointer, 1);
    EXPECT_EQ(move[0].position, (Vec2{800, 600}));
    auto up = Feed(Finger(SDL_FINGERUP, 77, 0.25f, 0.25f));
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].kind, RawInput::Kind::PointerUp);
    EXPECT_EQ(up[0].pointer, 0);
    // The freed pointer is used again; an unknown finger is ignored.
    EXPECT_EQ(Feed(Finger(SDL_FINGERDOWN, 79, 0.1f, 0.1f))[0].pointer, 0);
    EXPECT_TRUE(Feed(Finger(SDL_FINGERUP, 12345, 0.1f, 0.1f)).empty());
}

// With two fingers down on pointers 0 and 1, the pin is expected on 2. Two touches sharing a
// number could not be told apart by the game.
TEST_F(Mapper, APinnedFingerNeverTakesAPointerAFingerHolds) {
    Feed(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));  // pointer 0
    Feed(Finger(SDL_FINGERDOWN, 6, 0.6f, 0.5f));  // pointer 1
    auto pin = Feed(MouseButton(true, SDL_BUTTON_RIGHT, 10, 10));
    ASSERT_EQ(pin.size(), 1u);
    EXPECT_EQ(pin[0].pointer, 2);
    // The rule holds the other way round too: a finger that lands after the pin skips 2 and gets
    // 3.
    EXPECT_EQ(Feed(Finger(SDL_FINGERDOWN, 7, 0.7f, 0.5f))[0].pointer, 3);
    // The second right-click must name the pointer the pin went down with, not one worked out
    // again now that finger 7 is also down.
    EXPECT_EQ(Feed(MouseButton(true, SDL_BUTTON_RIGHT, 10, 10))[0].pointer, 2);
}

// The keys in held are pressed in order, and g is the acceleration expected after the last press.
// Each arrow adds 0.4 along its own axis, while z stays at -1.
struct TiltCase {
    const char* name;
    std::vector<SDL_Keycode> held;
    Vec3 g;
};
// GoogleTest finds this overload through the namespace of TiltCase and prints the case's name
// instead of its raw bytes.
void PrintTo(const TiltCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds the parameter without bringing in a second Test base, which
// TestWithParam would do beside Mapper.
class Tilt : public Mapper, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(Tilt, ArrowKeysHeldTiltThePhone) {
    std::vector<RawInput> last;
    // Each key overwrites last, so only the final event's record is checked. For up_left, Up gives
    // (0, 0.4, -1) and Left then makes it (-0.4, 0.4, -1).
    for (SDL_Keycode k : GetParam().held) last = Feed(Key(true, k));
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].kind, RawInput::Kind::Acceleration);
    EXPECT_EQ(last[0].value, GetParam().g);
    for (SDL_Keycode k : GetParam().held) last = Feed(Key(false, k));
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].value, (Vec3{0, 0, -1}));
}

// In left_right the two arrows cancel, -0.4 + 0.4 = 0, yet the second press must still send a
// record, since the tilt has changed from the first.
INSTANTIATE_TEST_SUITE_P(Keys, Tilt,
                         ::testing::Values(TiltCase{"left", {SDLK_LEFT}, {-0.4f, 0, -1}},
                                           TiltCase{"right", {SDLK_RIGHT}, {0.4f, 0, -1}},
                                           TiltCase{"up", {SDLK_UP}, {0, 0.4f, -1}},
                                           TiltCase{"down", {SDLK_DOWN}, {0, -0.4f, -1}},
                                           TiltCase{"up_left", {SDLK_UP, SDLK_LEFT}, {-0.4f, 0.4f, -1}},
                                           TiltCase{"left_right", {SDLK_LEFT, SDLK_RIGHT}, {0, 0, -1}}),
                         [](const auto& info) { return std::string(info.param.name); });

// SDL goes on sending key-down events with the repeat flag while a key is held. If repeats of S
// counted, holding it would jolt again and again.
TEST_F(Mapper, AHeldKeysRepeatsChangeNothing) {
    Feed(Key(true, SDLK_LEFT));
    EXPECT_TRUE(Feed(Key(true, SDLK_LEFT, true)).empty());
    EXPECT_TRUE(Feed(Key(true, SDLK_s, true)).empty());
}

TEST_F(Mapper, SGivesAOneFrameJoltThenTheTiltAgain) {
    Feed(Key(true, SDLK_RIGHT));
    auto jolt = Feed(Key(true, SDLK_s));
    ASSERT_EQ(jolt.size(), 1u);
    // The jolt is added to the tilt in force, so x is 0.4 + 2.5 = 2.9 while Right is held.
    EXPECT_EQ(jolt[0].value, (Vec3{0.4f + 2.5f, 0, -1}));
    std::vector<RawInput> frame1, frame2, frame3;
    // The first BeginFrame must stay silent: its records are queued with the jolt's, so restoring
    // the tilt here would put both into one frame. The second call restores it, once.
    m.BeginFrame(frame1);  // the frame that sees the jolt
    m.BeginFrame(frame2);
    m.BeginFrame(frame3);
    EXPECT_TRUE(frame1.empty());
    ASSERT_EQ(frame2.size(), 1u);
    EXPECT_EQ(frame2[0].value, (Vec3{0.4f, 0, -1}));
    EXPECT_TRUE(frame3.empty());
}

// After the focus has gone, a release may happen where the window doesn't see it, so the mapper
// ends the stroke and levels the tilt itself.
TEST_F(Mapper, LosingFocusLetsGoOfTheMouseAndTheKeys) {
    Feed(MouseButton(true, SDL_BUTTON_LEFT, 10, 10));
    Feed(Key(true, SDLK_UP));
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    auto out = Feed(e);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].kind, RawInput::Kind::PointerUp);
    EXPECT_EQ(out[1].value, (Vec3{0, 0, -1}));
}

// These keys belong to the window, so they give an action and no RawInput. The letter A is the
// control: it gives neither.
TEST_F(Mapper, WindowKeysAskTheWindow) {
    const std::pair<SDL_Keycode, WindowAction> keys[] = {{SDLK_ESCAPE, WindowAction::Back},
                                                         {SDLK_F1, WindowAction::ToggleHelp},
                                                         {SDLK_F11, WindowAction::ToggleFullscreen},
                                                         {SDLK_F12, WindowAction::SavePicture},
                                                         {SDLK_a, WindowAction::None}};
    for (auto [k, want] : keys) {
        WindowAction got = WindowAction::None;
        EXPECT_TRUE(Feed(Key(true, k), &got).empty());
        EXPECT_EQ(got, want) << SDL_GetKeyName(k);
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    WindowAction got = WindowAction::None;
    Feed(quit, &got);
    EXPECT_EQ(got, WindowAction::Quit);
}

// SDL reverses the sign when it reports a flipped wheel, so the mapper has to turn it back. The
// whole-number y field stays 0 here, which means the value must come from preciseY.
TEST(MapperWheel, TheWheelIsTheScrollAxisEvenWhenFlipped) {
    SdlInputMapper m;
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = 1.5f;
    std::vector<RawInput> out;
    m.Handle(e, out);
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    m.Handle(e, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].kind, RawInput::Kind::Wheel);
    EXPECT_FLOAT_EQ(out[0].value.x, 1.5f);
    EXPECT_FLOAT_EQ(out[1].value.x, -1.5f);
}

// Clicks from a window reach the game's buttons: level 9's plus, pressed with
// the mouse, counts one, and the help button raises the help overlay.
TEST(MapperInGame, ClicksPressTheButtonsTheyLandOn) {
    test::TestGame game;
    const Vec2 window{1000, 600}, drawable{2000, 1200};  // wide and high-DPI
    game.engine->SetScreenSize(drawable);
    game.Open(9);
    game.Seconds(1);  // past the fade-in
    SdlInputMapper m;
    m.SetSizes(window, drawable);
    // ScreenToWindow takes the button's place back to window units, and the mapper then scales it
    // up again. The cast drops a fraction, which moves the click by less than one window unit, or
    // two drawable pixels.
    auto click = [&](const std::string& name) {
        Vec2 at = ScreenToWindow(game.driver.ScreenPointOf(name), window, drawable);
        // Press and release go into separate frames, so the engine sees the touch held before it
        // ends.
        for (bool down : {true, false}) {
            std::vector<RawInput> out;
            m.Handle(MouseButton(down, SDL_BUTTON_LEFT, static_cast<int>(at.x), static_cast<int>(at.y)), out);
            for (const RawInput& r : out) game.engine->QueueInput(r);
            game.Frames(1);
        }
        game.Frames(1);  // the level reads its flag in the frame after the click
    };
    click("Plus");
    EXPECT_EQ(game.Find("Count")->Get<TextLabel>()->text, "1");
    EXPECT_FALSE(game.engine->helpOverlayShown());
    click("HelpButton");
    EXPECT_TRUE(game.engine->helpOverlayShown());
}

// A two-finger level at a desk: pin one finger on the left arm with a
// right-click, hold the right arm with the mouse.
TEST(MapperInGame, APinnedFingerAndTheMouseHoldTwoControls) {
    test::TestGame game;
    const Vec2 size{800, 600};
    game.Open(28);
    game.Seconds(1);
    SdlInputMapper m;
    m.SetSizes(size, size);
    // Only queues the records. Nothing reaches the level until frames run, so the pin and the
    // mouse press sent below arrive together.
    auto send = [&](const SDL_Event& e) {
        std::vector<RawInput> out;
        m.Handle(e, out);
        for (const RawInput& r : out) game.engine->QueueInput(r);
    };
    const Vec2 left = ScreenToWindow(game.driver.ScreenPointOf("LeftArm"), size, size);
    const Vec2 right = ScreenToWindow(game.driver.ScreenPointOf("RightArm"), size, size);
    send(MouseMove(int(left.x), int(left.y)));
    send(MouseButton(true, SDL_BUTTON_RIGHT, int(left.x), int(left.y)));
    send(MouseButton(false, SDL_BUTTON_RIGHT, int(left.x), int(left.y)));
    send(MouseMove(int(right.x), int(right.y)));
    send(MouseButton(true, SDL_BUTTON_LEFT, int(right.x), int(right.y)));
    game.Seconds(0.3f);
    EXPECT_EQ(game.engine->input().touchCount(), 2);
    send(MouseButton(false, SDL_BUTTON_LEFT, int(right.x), int(right.y)));
    // The cursor is on the right arm by now, but this press still ends the touch on the left arm,
    // because a pin lifts where it was set.
    send(MouseButton(true, SDL_BUTTON_RIGHT, int(right.x), int(right.y)));  // lifts the pinned finger
    game.Seconds(2);
    EXPECT_TRUE(game.won());
}

// The S key shakes hard enough for the shake levels, fed frame by frame as the window does.
TEST(MapperInGame, TheShakeKeySolvesAShakeLevel) {
    test::TestGame game;
    game.Open(4);
    game.Seconds(1);
    SdlInputMapper m;
    std::vector<RawInput> out;
    // S goes down and up before any frame has run. The jolt must outlast so short a tap, and its
    // record waits in out for the first pass of the loop.
    m.Handle(Key(true, SDLK_s), out);
    m.Handle(Key(false, SDLK_s), out);
    for (int frame = 0; frame < 180; ++frame) {
        m.BeginFrame(out);
        for (const RawInput& r : out) game.engine->QueueInput(r);
        // Without this the jolt would be queued again in every frame, and the level could be won
        // by a shake the player never made.
        out.clear();
        game.Frames(1);
    }
    EXPECT_TRUE(game.won());
}

// A pinned finger, a held button and a finger on the glass do not carry into
// the next scene: the window's clock tells the mapper of the load, the engine
// lifts the touches itself.
TEST(MapperInGame, ANewSceneStartsWithEveryFingerLifted) {
    test::TestGame game;
    const Vec2 size{800, 600};
    game.engine->SetScreenSize(size);
    game.Open(16);
    SdlInputMapper m;
    m.SetSizes(size, size);
    LogicClock clock;
    // Returns how many records the event made, so that the checks after the load can show the
    // mapper stayed silent.
    auto send = [&](const SDL_Event& e) {
        std::vector<RawInput> out;
        m.Handle(e, out);
        for (const RawInput& r : out) game.engine->QueueInput(r);
        return out.size();
    };
    send(MouseMove(300, 300));
    send(MouseButton(true, SDL_BUTTON_RIGHT, 300, 300));
    send(MouseButton(true, SDL_BUTTON_LEFT, 500, 300));
    send(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    clock.Advance(LogicClock::kStep, *game.engine, m);
    ASSERT_TRUE(m.pinned());
    // The pin, the mouse and finger 7 make three touches.
    ASSERT_EQ(game.engine->input().touchCount(), 3);

    game.engine->LoadScene(17);
    // The mapper hears of the load through the clock, so its state is checked only after this
    // step.
    clock.Advance(LogicClock::kStep, *game.engine, m);
    EXPECT_FALSE(m.pinned()) << "the pin marker is gone";
    EXPECT_FALSE(m.mouseHeld());
    EXPECT_EQ(game.engine->input().touchCount(), 0);
    // The rest of the old strokes reaches nothing.
    EXPECT_EQ(send(MouseButton(false, SDL_BUTTON_LEFT, 500, 300)), 0u);
    // The load made the mapper forget finger 7, so its late release counts as that of an unknown
    // finger.
    EXPECT_EQ(send(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f)), 0u);
    clock.Advance(LogicClock::kStep, *game.engine, m);
    EXPECT_EQ(game.engine->input().touchCount(), 0);
    // A new right-click pins afresh.
    send(MouseButton(true, SDL_BUTTON_RIGHT, 300, 300));
    clock.Advance(LogicClock::kStep, *game.engine, m);
    EXPECT_TRUE(m.pinned());
    EXPECT_EQ(game.engine->input().touchCount(), 1);
}

// Esc closes only what lies on top: the help, else an ad card (a video that
// must play on stays); with nothing on top the window goes back a scene.
TEST(MapperInGame, EscClosesOnlyWhatIsOnTop) {
    test::TestGame game({{"ads.auto_close", "false"}, {"ads.interstitial_seconds", "1"}});
    // Has to be stored before the level opens, because the interstitial checked below comes up
    // with it.
    game.store().SetInt("timePlayer", 4);
    game.Open(12);
    game.Frames(1);
    ASSERT_EQ(game.ads().showing(), LocalAdSdk::Showing::Interstitial);
    // Now two things lie on top, the help over the ad, and each call below may close just one.
    game.engine->SetHelpOverlay(true);
    EXPECT_TRUE(BackClosesOverlay(*game.engine));
    EXPECT_FALSE(game.engine->helpOverlayShown());
    EXPECT_EQ(game.ads().showing(), LocalAdSdk::Showing::Interstitial) << "the help was on top";
    EXPECT_TRUE(BackClosesOverlay(*game.engine));
    EXPECT_EQ(game.ads().showing(), LocalAdSdk::Showing::Nothing);
    // Gives a scene change, had one been asked for by mistake, time to show.
    game.Frames(2);
    EXPECT_EQ(game.engine->currentBuildIndex(), 12) << "the level stays";
    EXPECT_FALSE(BackClosesOverlay(*game.engine));

    game.engine->ads().ShowRewardedVideo();
    game.Frames(1);
    ASSERT_EQ(game.ads().showing(), LocalAdSdk::Showing::RewardedVideo);
    EXPECT_TRUE(BackClosesOverlay(*game.engine)) << "used up, though the video plays on";
    EXPECT_EQ(game.ads().showing(), LocalAdSdk::Showing::RewardedVideo);
}

// With nothing on top, Back opens the scene the game named; where there is
// nothing left to go back to it says so, and the platform decides (the desktop
// closes the window, a page stays).
struct BackCase {
    // One row of the back test. wentBack is what GoBack returns, and it is also true when the
    // press merely closed the help.
    const char* from;  // the scene showing
    bool help;         // the help overlay is up
    const char* backScene;
    bool wentBack;
    const char* after;  // the scene showing a frame later
};
// With the help up, the press is used on it and level9 stays. False comes back when the named
// scene is already showing or doesn't exist.
const BackCase kBackCases[] = {
    {"level9", false, "MainMenu", true, "MainMenu"},   {"level9", true, "MainMenu", true, "level9"},
    {"MainMenu", true, "MainMenu", true, "MainMenu"},  {"MainMenu", false, "MainMenu", false, "MainMenu"},
    {"level9", false, "NoSuchScene", false, "level9"},
};
TEST(MapperInGame, BackGoesToTheGamesSceneOrSaysThereIsNothingLeft) {
    for (const BackCase& c : kBackCases) {
        SCOPED_TRACE(std::string(c.from) + (c.help ? " with the help up" : "") + ", back to " + c.backScene);
        test::TestGame game;
        game.Open(game.engine->BuildIndexOf(c.from));
        game.engine->SetHelpOverlay(c.help);
        EXPECT_EQ(GoBack(*game.engine, c.backScene), c.wentBack);
        EXPECT_FALSE(game.engine->helpOverlayShown());
        game.Frames(1);
        EXPECT_EQ(game.engine->currentSceneName(), c.after);
    }
}

}  // namespace
}  // namespace googly
