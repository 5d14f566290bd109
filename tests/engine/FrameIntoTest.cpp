// A level object can name the frame object it lives in instead of the playfield.
#include <gtest/gtest.h>

#include "engine/scene/ScriptRegistry.h"
#include "tests/support/SceneFile.h"
#include "tests/support/TestGame.h"

namespace googly::test {
namespace {

// Loads level objects through the shared frame and checks the parent each one gets: an object with
// an into key goes under the frame object of that name, one without it under Playfield. An unknown
// name ends the load with a SceneError that carries both the JSON path and the name.
TEST(FrameInto, AnObjectGoesIntoTheNamedFrameObjectAndTheRestIntoTheSlot) {
    SceneFile file(
        InLevelFrame(R"({ "name": "Word", "into": "QuestionBand", "rect": { "pos": [10, 0], "size": [40, 20] } },
                            { "name": "Stone", "rect": { "size": [40, 20] } })"));
    TestGame game;
    game.OpenFixtureText(file.path());
    SceneObject* word = game.Find("Word");
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->parent()->name, "QuestionBand");
    // Placed in the band's own space.
    EXPECT_NEAR(word->transform.position().y, game.Find("QuestionBand")->transform.position().y, 1e-4);
    EXPECT_EQ(game.Find("Stone")->parent()->name, "Playfield");
}

TEST(FrameInto, AnUnknownFrameObjectIsAnErrorNamingIt) {
    SceneFile file(InLevelFrame(R"({ "name": "Word", "into": "Nowhere", "rect": {} })"));
    TestGame game;
    game.engine->LoadSceneFile(file.path());
    try {
        // The load call stands outside the try because the error is expected from the first frame
        // run after it, not from the call itself.
        game.Frames(1);
        FAIL() << "loaded an object into a frame object that does not exist";
    } catch (const SceneError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("objects[0].into"), std::string::npos) << message;
        EXPECT_NE(message.find("Nowhere"), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace googly::test
