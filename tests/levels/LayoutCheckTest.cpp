// Every scene as a player sees it on four screen shapes, read from the draw
// list: no text spills out of its box, no level art a player should see lies
// under the question band, the tabs, the key badge or the toolbar, and every
// panel card and the band keep their contents inside the frame their art draws. The menu is checked with each
// panel open, a level with each hint panel and its win window.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>

#include "app/Screenshot.h"
#include "engine/anim/Animator.h"
#include "engine/backends/sdl/Offscreen.h"
#include "tests/support/TestGame.h"

namespace googly::test {
namespace {

// An upright rectangle with y up: lo is the lower left corner, hi the upper right. Both tests
// below rely on lo not exceeding hi on either axis.
struct Box {
    Vec2 lo, hi;
    // True only if the boxes share more than `slack` on both axes, so edges that touch do not
    // count. With slack 1, 0..10 and 9.5..20 do not overlap, since 9.5 + 1 is not below 10.
    bool Overlaps(const Box& o, float slack) const {
        return lo.x + slack < o.hi.x && o.lo.x + slack < hi.x && lo.y + slack < o.hi.y && o.lo.y + slack < hi.y;
    }
    // Here slack works the other way: each side may stick out of `o` by up to that much.
    bool Inside(const Box& o, float slack) const {
        return lo.x >= o.lo.x - slack && hi.x <= o.hi.x + slack && lo.y >= o.lo.y - slack && hi.y <= o.hi.y + slack;
    }
};

// The smallest upright box round a rectangle turned about its centre. A 4 x 2 picture at 90
// degrees gets half sizes 1 and 2, so it comes out 2 wide and 4 high. The absolute values keep a
// mirrored picture, with a negative size, from swapping lo and hi.
Box Around(Vec2 centre, Vec2 size, float degrees) {
    const float a = Radians(degrees);
    const float hw = 0.5f * (std::fabs(std::cos(a)) * std::fabs(size.x) + std::fabs(std::sin(a)) * std::fabs(size.y));
    const float hh = 0.5f * (std::fabs(std::sin(a)) * std::fabs(size.x) + std::fabs(std::cos(a)) * std::fabs(size.y));
    return {{centre.x - hw, centre.y - hh}, {centre.x + hw, centre.y + hh}};
}

std::string Describe(const Box& b) {
    std::ostringstream s;
    s << "[" << b.lo.x << ".." << b.hi.x << " x " << b.lo.y << ".." << b.hi.y << "]";
    return s.str();
}

// The frame drawn inside a picture that holds other things (a panel card, the
// question band), as shares of the picture from its centre, y up: the art
// names it with id="frame". None for other pictures.
std::optional<Box> FrameOf(const std::string& sprite) {
    // Remembers misses as well as finds, so each picture is read and searched once per run. A file
    // that cannot be opened leaves the text empty, matches nothing and is stored as having no
    // frame.
    static std::map<std::string, std::optional<Box>> known;
    if (auto it = known.find(sprite); it != known.end()) return it->second;
    std::ifstream in(AssetsDir() + "/art/" + sprite + ".svg");
    std::stringstream text;
    text << in.rdbuf();
    const std::string svg = text.str();
    std::smatch view, frame;
    std::optional<Box> share;
    // Both patterns must match: a viewBox starting at 0 0, and a rect whose attributes run id, x,
    // y, width, height in just that order. Art written otherwise counts as having no frame, and
    // its contents are then not checked against one.
    if (std::regex_search(svg, view, std::regex(R"re(viewBox="0 0 ([\d.]+) ([\d.]+)")re")) &&
        std::regex_search(
            svg, frame,
            std::regex(R"re(<rect id="frame" x="([\d.]+)" y="([\d.]+)" width="([\d.]+)" height="([\d.]+)")re"))) {
        const float w = std::stof(view[1]), h = std::stof(view[2]);
        const float x = std::stof(frame[1]), y = std::stof(frame[2]), fw = std::stof(frame[3]),
                    fh = std::stof(frame[4]);
        // SVG counts y downwards from the top, so the frame's bottom edge, y + fh, becomes lo.y.
        // In a 200 x 100 picture, a frame at 20,10 sized 160 x 60 gives -0.4..0.4 across and
        // -0.2..0.4 up.
        share = Box{{x / w - 0.5f, 0.5f - (y + fh) / h}, {(x + fw) / w - 0.5f, 0.5f - y / h}};
    }
    return known[sprite] = share;
}

// An object counts as within itself, so callers that mean only its descendants rule it out
// separately.
bool Within(const SceneObject* o, const SceneObject* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// The mark of the object or of the nearest marked object above it, up to `top`.
LayoutMark MarkOf(const SceneObject* o, const SceneObject* top) {
    // The mark of `top` itself is not read. Content is passed over like no mark at all, so a child
    // marked Content still takes the mark of a parent below `top`.
    for (; o && o != top; o = o->parent())
        if (auto* r = o->Get<RectTransform>(); r && r->layout != LayoutMark::Content) return r->layout;
    return LayoutMark::Content;
}

struct Shape {
    int w, h;
};

class LayoutCheck : public ::testing::TestWithParam<Shape> {
protected:
    static void SetUpTestSuite() {
        Offscreen::UseSoftwareVideo();
        SDL_InitSubSystem(SDL_INIT_VIDEO);
    }

    // Checks what the game draws now; `where` names the scene and its state.
    void Check(TestGame& g, const std::string& where) {
        const Shape shape = GetParam();
        const DrawList list = g.engine->BuildDrawList();
        // One screen pixel in canvas units, the tolerance for every comparison below: at a canvas
        // scale of 2 it is 0.5.
        const float pixel = 1.0f / g.engine->canvasScale();
        // Null in a scene without a playfield, which skips the check against the fixed parts but
        // not those on text and cards.
        const SceneObject* playfield = g.Find("Playfield");

        // The frame's fixed parts: what the band, tabs and badge draw, and the
        // toolbar's buttons over the whole area a finger takes.
        std::vector<std::pair<std::string, Box>> chrome;
        // Gathered in a pass of its own, because a fixed part may come later in the draw list than
        // the art it is compared with.
        for (const DrawCommand& c : list) {
            if (!c.source || c.kind != DrawCommand::Kind::Image) continue;
            const std::string& n = c.source->name;
            const bool toolbarButton =
                c.source->parent() && c.source->parent()->name == "QuestionBand" && c.source->Get<Button>();
            if (n == "QuestionBand" || n == "LevelTab" || n == "KeyBadge" || n == "HelpButton" || toolbarButton) {
                Vec2 size = c.size;
                if (auto* r = c.source->Get<RectTransform>()) {
                    const Vec3 s = c.source->transform.lossyScale();
                    // Each axis takes the larger of the drawn and the touch size, then the world
                    // scale. Drawn 40 x 40 with a hit size of 60 x 30 at scale 2 gives 120 x 80.
                    size = {std::max(r->size.x, r->hitSize.x) * std::fabs(s.x),
                            std::max(r->size.y, r->hitSize.y) * std::fabs(s.y)};
                }
                chrome.push_back({n, Around(c.centre, size, c.rotation)});
            }
        }

        // The pointers lead into `list`, which must stay alive and unchanged while they are used.
        std::vector<std::pair<const DrawCommand*, Box>> cards;
        for (const DrawCommand& c : list)
            if (c.source && c.kind == DrawCommand::Kind::Image && !c.sprite.empty())
                if (const std::optional<Box> share = FrameOf(c.sprite)) {
                    // A mirrored card has a negative size; without the absolute value its frame
                    // would have lo and hi the wrong way round.
                    const Vec2 s{std::fabs(c.size.x), std::fabs(c.size.y)};
                    cards.push_back({&c,
                                     {c.centre + Vec2{share->lo.x * s.x, share->lo.y * s.y},
                                      c.centre + Vec2{share->hi.x * s.x, share->hi.y * s.y}}});
                }

        for (const DrawCommand& c : list) {
            // Anything all but transparent is passed over, so a faded-out panel's contents cannot
            // fail. Cards and fixed parts were gathered without this test.
            if (!c.source || c.color.a <= 0.01f) continue;
            const std::string name = c.source->Path();
            Box drawn = Around(c.centre, c.size, c.rotation);
            if (c.kind == DrawCommand::Kind::Text) {
                // Measured for this screen shape by the renderer itself, since the box in the
                // command says nothing of how much room the words take.
                const Vec2 lines = offscreen_->renderer().TextSize(c, shape.w, shape.h);
                EXPECT_TRUE(lines.x <= std::fabs(c.size.x) + pixel && lines.y <= std::fabs(c.size.y) + pixel)
                    << where << ": the text of " << name << " (\"" << c.text << "\") takes " << lines.x << " x "
                    << lines.y << " of its " << std::fabs(c.size.x) << " x " << std::fabs(c.size.y) << " box";
                // What is drawn is the lines, placed as the renderer places them.
                const float dx = c.align == TextAlign::Left    ? (lines.x - std::fabs(c.size.x)) * 0.5f
                                 : c.align == TextAlign::Right ? (std::fabs(c.size.x) - lines.x) * 0.5f
                                                               : 0;
                drawn = Around(c.centre + RotateDeg({dx, 0}, c.rotation), lines, c.rotation);
            }
            if (c.kind == DrawCommand::Kind::Line) continue;
            // Only unmarked art below the playfield is held to this; a mark on any object between
            // the two excuses everything beneath it.
            if (playfield && Within(c.source, playfield) && c.source != playfield &&
                MarkOf(c.source, playfield) == LayoutMark::Content) {
                // Draw order plays no part: art that overlaps a fixed part fails even if it is
                // drawn on top.
                for (const auto& [part, box] : chrome) {
                    EXPECT_FALSE(drawn.Overlaps(box, pixel))
                        << where << ": " << name << " " << Describe(drawn) << " lies under the " << part << " "
                        << Describe(box) << " (move it, or mark it \"layout\": \"backdrop\" or \"overlap\")";
                }
            }
            // An object inside nested cards is checked against the frame of each. A mark on the
            // card itself does not excuse its contents, as MarkOf stops short of it.
            for (const auto& [card, frame] : cards) {
                const SceneObject* panel = card->source;
                if (c.source == panel || !Within(c.source, panel) || MarkOf(c.source, panel) != LayoutMark::Content)
                    continue;
                EXPECT_TRUE(drawn.Inside(frame, pixel))
                    << where << ": " << name << " " << Describe(drawn) << " reaches out of the frame of " << panel->name
                    << " " << Describe(frame);
            }
        }
    }

    std::string Where(const std::string& scene) const {
        return scene + " at " + std::to_string(GetParam().w) + "x" + std::to_string(GetParam().h);
    }

    void Open(TestGame& g, int index) {
        // Set before the scene opens, so that it starts out in this shape rather than being
        // resized afterwards.
        g.engine->SetScreenSize({float(GetParam().w), float(GetParam().h)});
        g.Open(index);
        g.Seconds(0.5f);
    }

    void SetUp() override {
        offscreen_ = std::make_unique<Offscreen>(GetParam().w, GetParam().h, GameRendererOptions(AssetsDir()));
    }

    // Only measures text here; the positions and sizes come from the engine's draw list.
    std::unique_ptr<Offscreen> offscreen_;
};

TEST_P(LayoutCheck, EveryScene) {
    // Used only to count the scenes. Each scene then gets a game of its own, so nothing saved or
    // left open by one shows in the next.
    TestGame probe;
    const int scenes = static_cast<int>(probe.engine->sceneList().size());
    for (int i = 0; i < scenes; ++i) {
        TestGame g;
        Open(g, i);
        Check(g, Where(g.engine->currentSceneName()));
    }
}

TEST_P(LayoutCheck, TheMenuWithEachPanelOpen) {
    TestGame probe;
    const int menu = probe.engine->BuildIndexOf("MainMenu");
    for (const char* button : {"DailyRewardButton", "SettingsButton", "LevelsButton"}) {
        TestGame g;
        Open(g, menu);
        g.Run(std::string("tap ") + button);
        g.Seconds(0.6f);
        Check(g, Where(std::string("MainMenu, ") + button + " pressed"));
    }
    // Opened through its animator flag rather than by a tap, unlike the panels above.
    TestGame g;
    Open(g, menu);
    g.FindAny("NoAdsPanel")->Get<Animator>()->SetBool("isSolution", true);
    g.Seconds(0.6f);
    Check(g, Where("MainMenu with its no-video panel"));
}

TEST_P(LayoutCheck, ALevelWithEachPanelAndItsWinWindow) {
    for (const char* panel : {"SolutionPanel", "NoKeysPanel", "NoAdsPanel"}) {
        TestGame g;
        Open(g, 9);
        g.FindAny(panel)->Get<Animator>()->SetBool("isSolution", true);
        g.Seconds(0.6f);
        Check(g, Where(std::string("level9 with ") + panel));
    }
    TestGame g;
    Open(g, 9);
    // Declares the win directly, so the check does not depend on the level's solution; the two
    // seconds give the win window time to appear.
    g.controller()->isGameComplete = true;
    g.Seconds(2.0f);
    Check(g, Where("level9 won"));
}

INSTANTIATE_TEST_SUITE_P(ScreenShapes, LayoutCheck,
                         ::testing::Values(Shape{844, 390}, Shape{1024, 768}, Shape{2560, 1080}, Shape{1600, 600}),
                         [](const ::testing::TestParamInfo<Shape>& i) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, hence the plain x between the numbers.
                             return std::to_string(i.param.w) + "x" + std::to_string(i.param.h);
                         });

}  // namespace
}  // namespace googly::test
