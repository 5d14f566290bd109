/*
 * Draws commands and whole game frames into an Offscreen picture and checks the pixels read back.
 * The fixture starts SDL's video in software, gives each test a folder of small SVG sprites and
 * gathers the error lines logged meanwhile. Tests name points on a canvas with its origin in the
 * middle and y up, and a helper turns these into pixel indexes. Most samples sit well inside a
 * shape or well outside it, so that smoothed edges don't matter. The last tests look for installed
 * fonts and run the built program from a shell to compare its screenshot files.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/Screenshot.h"
#include "engine/backends/sdl/Offscreen.h"
#include "tests/support/SceneFile.h"
#include "tests/support/TestGame.h"

namespace fs = std::filesystem;

namespace googly {
namespace {

class Offscreens : public ::testing::Test {
protected:
    // The software choice comes first because SDL picks its video driver while the subsystem
    // starts. GoogleTest runs this once for each suite built on the fixture, and SDL counts the
    // repeated starts.
    static void SetUpTestSuite() {
        Offscreen::UseSoftwareVideo();
        SDL_InitSubSystem(SDL_INIT_VIDEO);
    }
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders.
        art = fs::temp_directory_path() / ("googly-art-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A parameterised test has a slash in its name, which makes art two folders deep, so the
        // parents have to be created as well.
        fs::create_directories(art);
        Write(
            "red",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10" fill="#FF0000"/></svg>)");
        Write("broken", "this is not a picture");
        // The lambda holds this fixture's address and adds one newline per error, which lets a
        // test count errors by counting lines.
        sink = GlobalLog().AddSink([this](LogLevel l, const std::string& line) {
            if (l == LogLevel::Error) errors += line + "\n";
        });
    }
    void TearDown() override {
        // Must happen before the fixture is destroyed, or a later log line would be written into a
        // dead string.
        GlobalLog().RemoveSink(sink);
        fs::remove_all(art);
    }
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // renderer opens it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(art / (name + ".svg")) << text; }
    // Replaces the art folder and leaves the other options at their defaults. Call it after SetUp,
    // which decides the folder.
    RendererOptions Options() {
        RendererOptions o;
        o.artDir = art.string();
        return o;
    }
    // An empty sprite name stands for a plain rectangle filled with the command's colour.
    static DrawCommand Image(const std::string& sprite, Vec2 centre, Vec2 size) {
        DrawCommand c;
        c.sprite = sprite;
        c.centre = centre;
        c.size = size;
        return c;
    }
    // ARGB of a canvas point of an 800 x 600 picture.
    static uint32_t At(const Picture& p, Vec2 canvas) {
        // The canvas point (-400, 300) is pixel (0, 0) and (399, -299) is pixel (799, 599). Points
        // beyond these are not caught and would read the wrong pixel or leave the buffer.
        int x = static_cast<int>(canvas.x + 400), y = static_cast<int>(300 - canvas.y);
        // The mask drops the alpha byte, so colours compare by red, green and blue alone.
        return p.pixels[static_cast<size_t>(y) * p.w + x] & 0xFFFFFF;
    }
    // kSky is the background, the colour of a pixel that nothing was drawn on.
    static constexpr uint32_t kRed = 0xFF0000, kSky = 0x8FD3F4;

    fs::path art;
    std::string errors;
    int sink = 0;
};

size_t Colours(const Picture& p) { return std::set<uint32_t>(p.pixels.begin(), p.pixels.end()).size(); }

TEST_F(Offscreens, ALevelDrawsTheSamePixelsEveryTime) {
    // Makes a new game and a new renderer each time, so the two pictures agree only if neither
    // depends on leftover state.
    auto shot = [] {
        test::TestGame game;
        game.Open(9);
        game.Frames(60);
        Offscreen out(800, 600, GameRendererOptions(test::AssetsDir()));
        DrawEngineFrame(*game.engine, out);
        return out.Read();
    };
    Picture a = shot(), b = shot();
    // Guards the comparison below, which two blank pictures would also pass.
    EXPECT_GT(Colours(a), 200u) << "art, text and anti-aliased edges make many colours";
    EXPECT_TRUE(a == b);
}

// The image reaches from -200 to 200 both ways, and the points keep 10 or more away from the
// fill's edge, where smoothing would mix the colours.
struct FillCase {
    const char* name;
    FillMethod method;
    float amount;
    std::vector<Vec2> red, clear;  // canvas points inside the 400 x 400 image
};
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class Fills : public Offscreens, public ::testing::WithParamInterface<FillCase> {};

TEST_P(Fills, ShowOnlyTheFilledPart) {
    const FillCase& f = GetParam();
    Offscreen out(800, 600, Options());
    DrawCommand c = Image("red", {0, 0}, {400, 400});
    c.fillMethod = f.method;
    c.fillAmount = f.amount;
    out.Draw({c});
    Picture p = out.Read();
    for (Vec2 q : f.red) EXPECT_EQ(At(p, q), kRed) << q.x << "," << q.y;
    for (Vec2 q : f.clear) EXPECT_EQ(At(p, q), kSky) << q.x << "," << q.y;
}

// Horizontal fills from the left, so a half ends at x = 0. Vertical fills from the bottom, so a
// quarter ends at y = -200 + 0.25 * 400 = -100. Radial runs clockwise from the top: a quarter is
// the upper right, and three quarters leave the upper left empty.
INSTANTIATE_TEST_SUITE_P(
    Methods, Fills,
    ::testing::Values(
        FillCase{"horizontal_half", FillMethod::Horizontal, 0.5f, {{-150, 0}, {-10, 150}}, {{10, 0}, {150, -150}}},
        FillCase{"vertical_quarter", FillMethod::Vertical, 0.25f, {{0, -150}, {150, -110}}, {{0, -90}, {0, 150}}},
        FillCase{"radial_quarter",
                 FillMethod::Radial,
                 0.25f,
                 {{100, 100}, {10, 190}},
                 {{-100, 100}, {100, -100}, {-100, -100}}},
        FillCase{
            "radial_three_quarters", FillMethod::Radial, 0.75f, {{100, 100}, {100, -100}, {-100, -100}}, {{-100, 100}}},
        FillCase{"empty", FillMethod::Horizontal, 0.0f, {}, {{-150, 0}, {150, 0}}},
        FillCase{"no_method_ignores_the_amount", FillMethod::None, 0.2f, {{-150, 0}, {150, 0}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ShapeCase {
    const char* name;
    DrawCommand command;
    std::vector<Vec2> red, clear;
};
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

// A bar 400 long and 20 high. Turned by 45 degrees, its ends reach about (141, 141) and (-141,
// -141), so (100, 100) is on it and (100, -100) is far off. A plain rectangle needs its own red,
// while a sprite brings it along.
DrawCommand Rotated(const std::string& sprite, float degrees) {
    DrawCommand c;
    c.sprite = sprite;
    c.size = {400, 20};
    c.rotation = degrees;
    c.color = sprite.empty() ? Color{1, 0, 0, 1} : Color{};
    return c;
}

// The width is shared between both sides of the path: 10 covers 5 each way, so a point 20 to the
// side must stay clear.
DrawCommand Line(std::vector<Vec2> points, float width) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Line;
    c.points = std::move(points);
    c.width = width;
    c.color = {1, 0, 0, 1};
    return c;
}

class Shapes : public Offscreens, public ::testing::WithParamInterface<ShapeCase> {};

// Rotation is counter-clockwise with y up, as the engine's transforms are, on
// every path (sprites, plain rectangles); lines go through their points.
TEST_P(Shapes, LandWhereTheCanvasSays) {
    Offscreen out(800, 600, Options());
    out.Draw({GetParam().command});
    Picture p = out.Read();
    for (Vec2 q : GetParam().red) EXPECT_EQ(At(p, q), kRed) << q.x << "," << q.y;
    for (Vec2 q : GetParam().clear) EXPECT_EQ(At(p, q), kSky) << q.x << "," << q.y;
}

// The two 45-degree rows share their points, so a sprite and a plain rectangle must turn alike. In
// the line row (0, 0) is the corner, which must be filled, and (150, 0) shows that the first
// stretch stops there.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Shapes,
    ::testing::Values(
        ShapeCase{"sprite_45", Rotated("red", 45), {{100, 100}, {-100, -100}}, {{100, -100}, {-100, 100}}},
        ShapeCase{"rect_45", Rotated("", 45), {{100, 100}, {-100, -100}}, {{100, -100}, {-100, 100}}},
        ShapeCase{"sprite_minus_45", Rotated("red", -45), {{100, -100}}, {{100, 100}}},
        ShapeCase{"line",
                  Line({{-300, 0}, {0, 0}, {0, 200}}, 10),
                  {{-150, 0}, {0, 100}, {0, 0}},
                  {{-150, 20}, {150, 0}, {20, 100}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Offscreens, TintAndAlphaColourTheSprite) {
    Offscreen out(800, 600, Options());
    DrawCommand c = Image("red", {0, 0}, {200, 200});
    c.color = {1, 1, 1, 0.5f};
    DrawCommand plain = Image("", {200, 0}, {100, 100});
    plain.color = {0, 0, 1, 1};
    // A partly filled radial sprite has to be tinted as well. At 0.99 only a sliver just before
    // the top is missing, so the sample straight below the centre is inside the fill. The three
    // shapes don't overlap, so each blends with the sky alone.
    DrawCommand radial = c;
    radial.centre = {-250, 0};
    radial.fillMethod = FillMethod::Radial;
    radial.fillAmount = 0.99f;
    out.Draw({c, plain, radial});
    Picture p = out.Read();
    for (Vec2 q : {Vec2{0, 0}, Vec2{-250, -50}}) {
        const uint32_t half = At(p, q);
        // Half red over the sky gives (255 + 143) / 2 = 199 for red and (0 + 244) / 2 = 122 for
        // blue. The tolerance of 2 allows for rounding.
        EXPECT_NEAR(static_cast<int>(half >> 16), (0xFF + 0x8F) / 2.0, 2) << q.x;
        EXPECT_NEAR(static_cast<int>(half & 0xFF), 0xF4 / 2.0, 2) << q.x;
    }
    EXPECT_EQ(At(p, {200, 0}), 0x0000FFu);
}

// A hidden picture shows only where copies of its mask are stamped, wherever
// the stamps come in the list; with no stamp it stays hidden.
TEST_F(Offscreens, AMaskedPictureShowsOnlyUnderItsStamps) {
    Offscreen out(800, 600, Options());
    DrawCommand picture = Image("red", {0, 0}, {600, 400});
    picture.maskGroup = 3;
    DrawCommand stamp = Image("", {-200, 0}, {100, 100});
    stamp.isMask = true;
    stamp.maskGroup = 3;
    // Lies over the picture too, which reaches from -300 to 300, so its group number is the only
    // thing that keeps it from revealing anything.
    DrawCommand otherGroup = stamp;
    otherGroup.maskGroup = 4;
    otherGroup.centre = {200, 0};

    out.Draw({picture});
    EXPECT_EQ(At(out.Read(), {-200, 0}), kSky);

    out.Draw({picture, stamp, otherGroup});
    Picture p = out.Read();
    EXPECT_EQ(At(p, {-200, 0}), kRed);
    EXPECT_EQ(At(p, {0, 0}), kSky);
    EXPECT_EQ(At(p, {200, 0}), kSky) << "another group's mask reveals nothing here";

    DrawCommand second = stamp;
    second.centre = {0, 0};
    // Here the stamps come before the picture, the reverse of the list above, and two stamps of
    // one group reveal both places.
    out.Draw({stamp, second, picture});
    p = out.Read();
    EXPECT_EQ(At(p, {-200, 0}), kRed);
    EXPECT_EQ(At(p, {0, 0}), kRed);
}

// A plain opaque rectangle over the whole screen hides what came before it, and
// no more than that: a stamp under it still reveals a masked picture drawn after
// it, and a rectangle a pixel short of an edge leaves what is under it there.
TEST_F(Offscreens, AWholeScreenFillHidesOnlyWhatIsUnderIt) {
    Offscreen out(800, 600, Options());
    const DrawCommand under = Image("red", {0, 0}, {800, 600});
    DrawCommand stamp = Image("", {-200, 0}, {100, 100});
    stamp.isMask = true;
    stamp.maskGroup = 2;
    DrawCommand picture = Image("red", {0, 0}, {600, 400});
    picture.maskGroup = 2;
    // Overhangs the 800 x 600 screen by 5 on each side, so a fill need not match the screen
    // exactly to cover it.
    DrawCommand cover = Image("", {0, 0}, {810, 610});
    cover.color = {0, 0, 1, 1};
    constexpr uint32_t kBlue = 0x0000FF;

    // The stamp lies under the cover and the picture over it. A renderer that dropped everything
    // before the cover would lose the stamp, and the picture would stay hidden.
    out.Draw({under, stamp, cover, picture});
    Picture p = out.Read();
    EXPECT_EQ(At(p, {-200, 0}), kRed);
    for (Vec2 q : {Vec2{0, 0}, Vec2{-400, 300}, Vec2{399, -299}}) EXPECT_EQ(At(p, q), kBlue) << q.x << "," << q.y;

    // Now it spans -299 to 299 in y, which leaves the first and last pixel rows open. The point
    // (0, 300) is in row 0, so the red below must still be drawn.
    cover.size = {800, 598};
    out.Draw({under, cover});
    p = out.Read();
    EXPECT_EQ(At(p, {0, 300}), kRed) << "the top row is not covered";
    EXPECT_EQ(At(p, {0, 0}), kBlue);
}

// The scratch card as a scene: the hidden picture under the dust shows where a
// mask is stamped among its siblings, and only there.
TEST_F(Offscreens, AScenesMaskedImageShowsUnderItsSiblingStamps) {
    test::SceneFile scene(R"({ "objects": [
      { "name": "Canvas", "rect": { "size": [800, 600] }, "canvas": {}, "children": [
        { "name": "Dust", "rect": { "size": [600, 400] }, "image": { "color": "#804000" }, "children": [
          { "name": "Picture", "rect": { "size": [600, 400] }, "image": { "color": "#FF0000", "masked": true } },
          { "name": "Stamp", "rect": { "pos": [-200, 0], "size": [100, 100] }, "mask": "ball" } ] } ] } ] })");
    test::TestGame game;
    game.OpenFixtureText(scene.path());
    DrawList list = game.engine->BuildDrawList();
    // The stamp's mask is a sprite from the game's own art, so this renderer uses the game's
    // options and not the test folder.
    Offscreen out(800, 600, GameRendererOptions(test::AssetsDir()));
    out.Draw(list);
    Picture p = out.Read();
    EXPECT_EQ(At(p, {-200, 0}), kRed);
    EXPECT_EQ(At(p, {0, 0}), 0x804000u);
    // An inactive stamp drops out of the next draw list, so the list has to be built again. The
    // masked picture is then hidden and the dust shows.
    game.Find("Stamp")->SetActive(false);
    out.Draw(game.engine->BuildDrawList());
    EXPECT_EQ(At(out.Read(), {-200, 0}), 0x804000u);
}

// A window's first picture may come drafted: art at half size, stretched, and
// flagged as stand-ins, so the next frame draws it again exactly as it would be.
TEST_F(Offscreens, ADraftedFrameIsAStandInAndTheNextFrameIsExact) {
    // The hard edge between the colours is what tells a draft from the exact picture. A sprite of
    // one flat colour would look the same when stretched.
    Write(
        "halves",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10"><rect width="10" height="10" fill="#FF0000"/>)"
        R"(<rect x="10" width="10" height="10" fill="#0000FF"/></svg>)");
    const DrawList list{Image("halves", {0, 0}, {400, 200})};
    Offscreen exact(800, 600, Options());
    exact.Draw(list);

    Offscreen out(800, 600, Options());
    out.renderer().SetDraft(true);
    // DrawFrame and EndFrame are called by hand so that the flag can be read between them. Draw
    // then repeats the list, still drafting, to give Read a picture.
    out.renderer().DrawFrame(list, out.width(), out.height());
    EXPECT_TRUE(out.renderer().drewStandIns());
    out.renderer().EndFrame();
    out.Draw(list);
    const Picture drafted = out.Read();
    EXPECT_EQ(At(drafted, {-100, 0}), kRed);
    EXPECT_EQ(At(drafted, {100, 0}), 0x0000FFu);
    EXPECT_FALSE(drafted == exact.Read()) << "drafted art is stretched from half its size";

    out.renderer().SetDraft(false);
    out.renderer().DrawFrame(list, out.width(), out.height());
    EXPECT_FALSE(out.renderer().drewStandIns());
    out.renderer().EndFrame();
    out.Draw(list);
    EXPECT_TRUE(out.Read() == exact.Read());
}

TEST_F(Offscreens, TextIsDrawnInTheLabelsColour) {
    Offscreen out(800, 600, Options());
    DrawCommand t;
    t.kind = DrawCommand::Kind::Text;
    t.text = "Howzat!";
    t.size = {400, 100};
    t.fontSize = 64;
    t.color = {1, 0, 0, 1};
    out.Draw({t});
    Picture p = out.Read();
    size_t red = 0;
    // Counts only pure red. The smoothed edges of letters are mixed with the sky, so the count
    // comes from the inside of the strokes.
    for (uint32_t px : p.pixels) red += (px & 0xFFFFFF) == kRed;
    EXPECT_GT(red, 500u);
}

TEST_F(Offscreens, AMissingOrBrokenSpriteIsReportedOnceAndSkipped) {
    Offscreen out(800, 600, Options());
    // The good sprite comes last, so a bad one that ended the drawing early would be noticed. The
    // bad ones share the middle, where nothing at all may appear in their place.
    DrawList list{Image("no_such_sprite", {0, 0}, {100, 100}), Image("broken", {0, 0}, {100, 100}),
                  Image("../red", {0, 0}, {100, 100}), Image("red", {200, 0}, {100, 100})};
    out.Draw(list);
    // The second draw is what tests the reporting: three bad sprites logged on each draw would
    // give six lines, not three.
    out.Draw(list);
    EXPECT_EQ(At(out.Read(), {200, 0}), kRed) << "the good sprite is still drawn";
    EXPECT_EQ(At(out.Read(), {0, 0}), kSky);
    EXPECT_EQ(out.renderer().failedSprites(), (std::set<std::string>{"no_such_sprite", "broken", "../red"}));
    EXPECT_NE(errors.find("'no_such_sprite'"), std::string::npos) << errors;
    EXPECT_NE(errors.find((art / "no_such_sprite.svg").string()), std::string::npos) << errors;
    EXPECT_NE(errors.find("'broken': not a drawable SVG"), std::string::npos) << errors;
    size_t lines = std::count(errors.begin(), errors.end(), '\n');
    EXPECT_EQ(lines, 3u) << "each bad sprite once, not once a frame:\n" << errors;
}

TEST_F(Offscreens, NoFontIsAClearErrorNamingWhereItLooked) {
    RendererOptions o = Options();
    // The test's own art folder holds no fonts and the other folder doesn't exist, so the search
    // has to fail.
    o.fontDirs = {art.string(), "/no/such/folder"};
    try {
        Offscreen out(200, 150, o);
        // FAIL records the failure and returns; it doesn't throw, so the handler below can't
        // swallow it.
        FAIL() << "drew without a font";
    } catch (const std::runtime_error& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("Comfortaa"), std::string::npos) << what;
        EXPECT_NE(what.find("/no/such/folder"), std::string::npos) << what;
    }
}

// Needs both font families installed under these paths. The first search starts at the common
// root, and the second at a folder with DejaVu alone, which forces the fallback.
TEST(FontSearch, PrefersComfortaaAndFallsBackToDejaVu) {
    FontFiles f = FindFonts({"/usr/share/fonts"});
    EXPECT_NE(f.regular.find("Comfortaa-Regular.ttf"), std::string::npos) << f.regular;
    EXPECT_NE(f.bold.find("Comfortaa-Bold.ttf"), std::string::npos) << f.bold;
    FontFiles d = FindFonts({"/usr/share/fonts/truetype/dejavu"});
    EXPECT_NE(d.regular.find("DejaVuSans.ttf"), std::string::npos) << d.regular;
}

// The command line's screenshot: same file twice, the size asked for, and
// input words change what it shows.
TEST(ScreenshotCommand, WritesTheSamePictureEveryTimeAndPlaysItsInput) {
    const fs::path dir = fs::temp_directory_path() / ("googly-shot-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "taps.json") << R"(["tap Plus x3"])";
    // Runs the built program through the shell with its error output dropped, and returns the
    // bytes of the file it wrote. If the file can't be read, the result is an empty string.
    auto shoot = [&](const std::string& file, const std::string& extra) {
        std::string cmd = std::string(GOOGLY_BINARY) + " --screenshot 9 " + (dir / file).string() +
                          " --size 400x300 --frames 30 " + extra + " 2>/dev/null";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        std::ifstream in(dir / file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    const std::string a = shoot("a.png", ""), b = shoot("b.png", "");
    const std::string tapped = shoot("c.png", "--input " + (dir / "taps.json").string());
    // Two runs that wrote nothing would compare equal, so this has to be settled first.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, tapped);
    // Decodes the file to show that it is a real image of the size asked for, which equal bytes
    // alone don't prove.
    SDL_Surface* s = IMG_Load((dir / "a.png").string().c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    EXPECT_EQ(s->w, 400);
    EXPECT_EQ(s->h, 300);
    SDL_FreeSurface(s);
    // An unknown scene name must give a failing exit code and leave no picture behind, so that a
    // script can't mistake it for success.
    const std::string bad =
        std::string(GOOGLY_BINARY) + " --screenshot nowhere " + (dir / "x.png").string() + " 2>/dev/null";
    EXPECT_NE(std::system(bad.c_str()), 0);
    EXPECT_FALSE(fs::exists(dir / "x.png"));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace googly
