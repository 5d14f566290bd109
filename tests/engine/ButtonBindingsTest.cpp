// A button may call several handlers, in the order the scene lists them.
#include <gtest/gtest.h>

#include "engine/scene/ScriptRegistry.h"
#include "tests/support/ProbeScripts.h"
#include "tests/support/SceneFile.h"
#include "tests/support/TestGame.h"

namespace googly::test {
namespace {

// Builds a small scene around a given onClick value, then either taps its button and counts the
// calls on two probes, or expects the load to fail with a telling message. The value is pasted in
// as raw JSON, so the caller supplies the brackets and quotes, and a faulty list reaches the scene
// loader unchanged.
std::string WithButton(const std::string& onClick) {
    return R"({ "objects": [ { "name": "Canvas", "rect": { "size": [800, 600] }, "canvas": {}, "children": [
        { "name": "B", "rect": { "size": [100, 100] }, "image": "ball", "button": { "onClick": )" +
           onClick + R"( } } ] },
      { "name": "P", "scripts": [ { "class": "Probe" } ] },
      { "name": "Q", "scripts": [ { "class": "Probe" } ] } ] })";
}

// Each entry is a call of its own: P is listed twice and counts 2 from a single tap.
TEST(ButtonBindings, ATapCallsEveryListedHandler) {
    SceneFile file(WithButton(R"(["P.Clicked", "Q.Clicked", "P.Clicked"])"));
    TestGame game;
    game.OpenFixtureText(file.path());
    game.Run("tap B");
    EXPECT_EQ(game.Find("P")->Get<Probe>()->Count("click"), 2);
    EXPECT_EQ(game.Find("Q")->Get<Probe>()->Count("click"), 1);
}

struct BadList {
    const char* onClick;
    const char* problem;
};
// The test library finds this by argument type, so it must stay in BadList's namespace; failures
// then show the list's text.
void PrintTo(const BadList& c, std::ostream* os) { *os << c.onClick; }

class ButtonBindingErrors : public ::testing::TestWithParam<BadList> {};

TEST_P(ButtonBindingErrors, NameTheButtonAndTheProblem) {
    SceneFile file(WithButton(GetParam().onClick));
    TestGame game;
    game.engine->LoadSceneFile(file.path());
    try {
        // The scene loads during this frame, not in LoadSceneFile, so the frame is what has to sit
        // inside the try.
        game.Frames(1);
        FAIL() << GetParam().onClick << " was accepted";
    } catch (const SceneError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("button.onClick"), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().problem), std::string::npos) << message;
    }
}

// The last two lists start with a valid handler, so they pass only if checking goes on beyond the
// first entry.
INSTANTIATE_TEST_SUITE_P(Lists, ButtonBindingErrors,
                         ::testing::Values(BadList{"[]", "at least one"},
                                           BadList{R"(["P.Clicked", "Q.Nope"])", "handler 'Nope'"},
                                           BadList{R"(["P.Clicked", 3])", "expected a string"}));

}  // namespace
}  // namespace googly::test
