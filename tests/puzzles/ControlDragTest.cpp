// Levels won through a control after a drag (52, 66) and the rubbing cloth (62).
#include <gtest/gtest.h>

#include "engine/ui/Ui.h"
#include "tests/support/SceneFile.h"
#include "tests/support/TestGame.h"

namespace googly::test {
namespace {

std::string Piece(const std::string& name, const std::string& script, const std::string& pos,
                  const std::string& fields = "") {
    return R"({ "name": ")" + name + R"(", "rect": { "pos": )" + pos + R"(, "size": [40, 40] }, "z": 3,
             "image": { "color": "#C62828" }, "canvasGroup": {}, "collider": { "trigger": true },
             "body": { "type": "kinematic", "gravity": 0 }, "scripts": [ { "class": ")" +
           script + R"(", "canvas": "Canvas")" + fields + " } ] }";
}

std::string Target(const std::string& name, const std::string& pos, const std::string& extra = "") {
    return R"({ "name": ")" + name + R"(", "rect": { "pos": )" + pos + R"(, "size": [60, 60] }, "z": 2, )" + extra +
           R"("collider": { "trigger": true } })";
}

struct Scene : FrameFixture {
    using FrameFixture::FrameFixture;
    Vec3 world(const char* name) { return game.Find(name)->transform.position(); }
};

// Level 52: the net's bag, the helmet that answers only after a contact.
const std::string kNet =
    R"({ "name": "Bag", "rect": { "pos": [-300, -200], "size": [30, 30] }, "z": 5 },)" +
    Piece("Net", "Level52", "[-300, -150]", R"(, "netPos": "Bag")") + "," +
    Target("Helmet", "[100, 50]", R"("image": { "color": "#2B3C63" }, "button": { "onClick": "Net.Helmet" }, )");

TEST(Level52, TheHelmetAnswersOnlyAfterTheNetHasTouchedSomething) {
    Scene s(kNet);
    s.game.Run("tap Helmet");
    s.game.Run("drag Net by 200 0");  // touches nothing
    s.game.Run("tap Helmet");
    s.game.Frames(2);
    EXPECT_FALSE(s.game.won());
    EXPECT_EQ(s.world("Bag"), (Vec3{-7.5f, -5, 5}));  // no contact, no move

    s.game.Run("drag Net by 300 300");  // through the helmet, let go beyond it
    EXPECT_EQ(s.world("Bag"), (Vec3{2.5f, 1.25f, 0}));
    EXPECT_NEAR(s.world("Net").x, 5, 0.01);  // the net itself stays where it was dropped
    EXPECT_NEAR(s.world("Net").y, 3.75f, 0.01);
    s.game.Run("tap Helmet");
    s.game.Frames(1);
    EXPECT_TRUE(s.game.won());
}

TEST(Level52, TheBagGoesToTheLastObjectTouched) {
    Scene s(kNet + "," + Target("Branch", "[-100, -50]"));
    s.game.Run("drag Net by 600 300");  // the branch first, then the helmet
    EXPECT_EQ(s.world("Bag"), (Vec3{2.5f, 1.25f, 0}));
}

TEST(Level66, TheBallWinsAtAnyMomentAndTheRollerNever) {
    const std::string roller =
        Piece("Roller", "Level66", "[-200, 0]") + "," +
        R"({ "name": "Flat", "rect": { "pos": [200, 0], "size": [60, 20] }, "image": { "color": "#C62828" },
                                    "button": { "onClick": "Roller.Ball" } })";
    {
        Scene s(roller);
        s.game.Run("tap Roller; drag Roller by 100 50");
        s.game.Frames(2);
        EXPECT_FALSE(s.game.won());
        EXPECT_NEAR(s.world("Roller").x, -2.5f, 0.01);  // left where it was dropped
    }
    {
        Scene s(roller);
        s.game.Run("tap Flat");  // no drag needed
        s.game.Frames(1);
        EXPECT_TRUE(s.game.won());
    }
}

// Level 62: the cloth held down and rubbed a frame at a time, each frame
// long enough for one physics step.
const float kStep = 0.025f;

struct Rub {
    explicit Rub(const std::string& more = "")
        : s(R"({ "name": "Dirt", "rect": { "pos": [300, 200], "size": [40, 40] }, "image": { "color": "#7A6A5E" } },)" +
            Target("Trousers", "[100, 0]") + more + "," +
            Piece("Cloth", "Level62", "[-100, 0]", R"(, "dirt": "Dirt")")),
          e(*s.game.engine),
          finger(e.CanvasToScreen({-100, 0})) {
        e.QueueInput({RawInput::Kind::PointerDown, 0, finger, {}});
        e.Frame(kStep);
    }
    // Onto the trousers and off them again.
    void Pass() {
        for (float x : {0.0f, 100.0f, 0.0f, -100.0f}) MoveTo(x);
    }
    void MoveTo(float canvasX, float canvasY = 0) {
        finger = e.CanvasToScreen({canvasX, canvasY});
        e.QueueInput({RawInput::Kind::PointerMove, 0, finger, {}});
        e.Frame(kStep);
    }
    void LetGo() {
        e.QueueInput({RawInput::Kind::PointerUp, 0, finger, {}});
        e.Frame(kStep);
        e.Frame(kStep);
    }
    float alpha() { return s.game.Find("Dirt")->Get<Image>()->color.a; }
    Scene s;
    Engine& e;
    Vec2 finger;
};

TEST(Level62, EachEntryWipesATenthHoweverLongTheClothStays) {
    Rub r;
    r.Pass();
    r.Pass();
    EXPECT_NEAR(r.alpha(), 0.8f, 1e-5);
    r.MoveTo(100);
    for (int i = 0; i < 30; ++i) r.e.Frame(kStep);  // resting on the trousers
    r.MoveTo(110);
    EXPECT_NEAR(r.alpha(), 0.7f, 1e-5);
    r.LetGo();
    EXPECT_EQ(r.s.world("Cloth"), (Vec3{-2.5f, 0, 0}));  // home, at depth 0
    EXPECT_FALSE(r.s.game.won());
}

TEST(Level62, AnyColliderCountsNotOnlyTheTrousers) {
    Rub r(std::string(",") + Target("Stone", "[-100, 150]"));
    r.MoveTo(-100, 60);
    r.MoveTo(-100, 150);
    r.e.Frame(kStep);  // physics runs before input in a frame: the contact comes one frame later
    EXPECT_NEAR(r.alpha(), 0.9f, 1e-5);
}

TEST(Level62, TheTenthPassClearsTheDirtAndTheNextDropWins) {
    Rub r;
    for (int i = 0; i < 10; ++i) r.Pass();
    EXPECT_NEAR(r.alpha(), 0.0f, 1e-5);
    EXPECT_FALSE(r.s.game.won());  // not at the tenth contact itself
    r.LetGo();
    EXPECT_EQ(r.s.world("Cloth"), (Vec3{-2.5f, 0, 0}));
    r.s.game.Frames(1);
    EXPECT_TRUE(r.s.game.won());

    Rub more;
    for (int i = 0; i < 11; ++i) more.Pass();
    EXPECT_LT(more.alpha(), 0.0f);  // keeps falling; drawn as nothing
}

}  // namespace
}  // namespace googly::test
