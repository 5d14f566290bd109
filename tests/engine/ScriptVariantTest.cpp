// A variant is a class under another name with some fields fixed: scenes set
// only the rest, and a preset that does not fit its class is refused by name.
#include <gtest/gtest.h>

#include "engine/scene/ScriptRegistry.h"
#include "tests/support/ProbeScripts.h"
#include "tests/support/SceneFile.h"
#include "tests/support/TestGame.h"

namespace googly::test {
namespace {

[[maybe_unused]] const bool kVariants =
    RegisterVariant("SteadyProbe", "Probe", {{"followPointer", false}}) &&
    RegisterVariant("ProbeOfNothing", "NoSuchClass", Json::object()) &&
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

struct BadVariant {
    const char* script;
    const char* problem;
};
void PrintTo(const BadVariant& c, std::ostream* os) { *os << c.script; }

class ScriptVariantErrors : public ::testing::TestWithParam<BadVariant> {};

TEST_P(ScriptVariantErrors, NameTheVariantAndTheProblem) {
    SceneFile file(WithScript(GetParam().script));
    TestGame game;
    game.engine->LoadSceneFile(file.path());
    try {
        game.Frames(1);
        FAIL() << GetParam().script << " was accepted";
    } catch (const SceneError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().problem), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScriptVariantErrors,
    ::testing::Values(
        // A fixed field is not the scene's to set.
        BadVariant{R"({ "class": "SteadyProbe", "followPointer": true })", "SteadyProbe has no field 'followPointer'"},
        BadVariant{R"({ "class": "ProbeOfNothing" })", "'ProbeOfNothing': no script class 'NoSuchClass'"},
        BadVariant{R"({ "class": "ProbeWithSpeed" })", "'ProbeWithSpeed': speed: Probe has no field 'speed'"},
        BadVariant{R"({ "class": "ProbeWithNumberFlag" })", "'ProbeWithNumberFlag': followPointer: expected true or false"}));

}  // namespace
}  // namespace googly::test
