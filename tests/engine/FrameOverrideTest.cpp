// A level may move an object of the shared frame, such as the question band,
// by naming it and giving the keys it changes.
#include <gtest/gtest.h>

#include "engine/scene/ScriptRegistry.h"
#include "tests/support/SceneFile.h"
#include "tests/support/TestGame.h"

namespace googly::test {
namespace {

TEST(FrameOverride, ReplacesOnlyTheGivenKeysOfTheNamedFrameObject) {
    SceneFile file(InLevelFrame(
        R"({ "name": "QuestionBand", "override": true, "rect": { "pos": [0, -260], "size": [800, 64] } })"));
    TestGame game;
    game.OpenFixtureText(file.path());
    SceneObject* band = game.Find("QuestionBand");
    ASSERT_NE(band, nullptr);
    EXPECT_NEAR(band->transform.position().y, -260.0f / 40, 1e-4);
    EXPECT_EQ(band->parent()->name, "Canvas");
    // Its children came along, and nothing new went into the playfield.
    EXPECT_EQ(game.Find("Question")->parent(), band);
    EXPECT_EQ(game.Find("Playfield")->children().size(), 0u);
}

struct BadOverride {
    const char* object;
    const char* problem;
};
void PrintTo(const BadOverride& c, std::ostream* os) { *os << c.object; }

class FrameOverrideErrors : public ::testing::TestWithParam<BadOverride> {};

TEST_P(FrameOverrideErrors, NameThePathAndTheProblem) {
    SceneFile file(InLevelFrame(GetParam().object));
    TestGame game;
    game.engine->LoadSceneFile(file.path());
    try {
        game.Frames(1);
        FAIL() << "loaded " << GetParam().object;
    } catch (const SceneError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("objects[0].override"), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().problem), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, FrameOverrideErrors,
    ::testing::Values(BadOverride{R"({ "name": "Nowhere", "override": true, "rect": {} })", "Nowhere"},
                      BadOverride{R"({ "name": "QuestionBand", "override": 1, "rect": {} })", "expected true"}));

}  // namespace
}  // namespace googly::test
