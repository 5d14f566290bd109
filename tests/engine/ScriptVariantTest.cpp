// A variant is a class under another name with some fields fixed: scenes set
// only the rest, and a preset that does not fit its class is refused by name.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/ScriptRegistry.h"
#include "tests/support/ProbeScripts.h"
#include "tests/support/SceneFile.h"
#include "tests/support/TestGame.h"

namespace googly::test {
namespace {

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

[[maybe_unused]] const bool kVariants = RegisterVariant("SteadyProbe", "Probe", {{"followPointer", false}}) &&
                                        RegisterVariant("ProbeOfNothing", "NoSuchClass", Json::object()) &&
                                        RegisterVariant("ProbeOfItself", "ProbeOfItself", Json::object()) &&
                                        RegisterVariant("ProbeWithSpeed", "Probe", {{"speed", 2}}) &&
                                        RegisterVariant("ProbeWithNumberFlag", "Probe", {{"followPointer", 3}});

std::string WithScript(const std::string& script) {
    return R"({ "objects": [ { "name": "Canvas", "rect": { "size": [800, 600] }, "canvas": {}, "children": [
        { "name": "B", "rect": { "size": [100, 100] }, "image": "ball", "button": { "onClick": "P.Clicked" } } ] },
      { "name": "P", "scripts": [ )" +
           script + R"( ] } ] })";
}

TEST(ScriptVariant, CarriesItsPresetItsNameAndItsClassesHandlers) {
    SceneFile file(WithScript(R"({ "class": "SteadyProbe" })"));
    TestGame game;
    game.OpenFixtureText(file.path());
    Probe* p = game.Find("P")->Get<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->followPointer);
    EXPECT_EQ(p->className(), "SteadyProbe");
    game.Run("tap B");
    EXPECT_EQ(p->Count("click"), 1);
}

TEST(ScriptVariant, AFixedFieldIsNotTheScenesToSet) {
    SceneFile file(WithScript(R"({ "class": "SteadyProbe", "followPointer": true })"));
    TestGame game;
    game.engine->LoadSceneFile(file.path());
    EXPECT_THAT([&] { game.Frames(1); },
                ThrowsMessage<SceneError>(HasSubstr("scripts[0]: SteadyProbe has no field 'followPointer'")));
}

// Faults of the variant's own table, met when a scene first names it.
TEST(ScriptVariant, APresetThatDoesNotFitItsClassIsRefusedByName) {
    const ScriptRegistry& registry = ScriptRegistry::Instance();
    EXPECT_THAT([&] { registry.Find("ProbeOfNothing"); },
                ThrowsMessage<SceneError>(HasSubstr("'ProbeOfNothing': no script class 'NoSuchClass'")));
    EXPECT_THAT([&] { registry.Find("ProbeOfItself"); },
                ThrowsMessage<SceneError>(HasSubstr("'ProbeOfItself': no script class 'ProbeOfItself'")));
    EXPECT_THAT([&] { registry.Find("ProbeWithSpeed"); },
                ThrowsMessage<SceneError>(HasSubstr("'ProbeWithSpeed': speed: Probe has no field 'speed'")));
    // Still refused at the next lookup: the half-described class is never handed out.
    EXPECT_THROW(registry.Find("ProbeWithSpeed"), SceneError);
    EXPECT_THAT([&] { registry.Make(*registry.Find("ProbeWithNumberFlag")); },
                ThrowsMessage<SceneError>(HasSubstr("'ProbeWithNumberFlag': followPointer: expected true or false")));
}

}  // namespace
}  // namespace googly::test
