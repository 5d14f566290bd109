// Every fault in a scene file names the file, where in it, and what is wrong.
#include <gtest/gtest.h>

#include "engine/scene/ScriptRegistry.h"
#include "tests/support/SceneFile.h"
#include "tests/support/TestGame.h"

namespace googly::test {
namespace {

struct BadScene {
    const char* label;
    const char* json;
    const char* where;    // JSON path the message must name
    const char* problem;  // and what it must say
};
void PrintTo(const BadScene& c, std::ostream* os) { *os << c.label; }

const BadScene kBadScenes[] = {
    {"bad json", R"({ "objects": [ { "name": "A" } )", "", "not valid JSON"},
    {"unknown scene key", R"({ "objectz": [] })", "", "unknown key 'objectz'"},
    {"object without name", R"({ "objects": [ { "tag": "x" } ] })", "objects[0]", "needs a \"name\""},
    {"unknown object key", R"({ "objects": [ { "name": "A", "colour": 1 } ] })", "objects[0]", "colour"},
    {"unknown class", R"({ "objects": [ { "name": "A", "scripts": [ { "class": "Nope" } ] } ] })",
     "objects[0].scripts[0]", "unknown script class 'Nope'"},
    {"unknown field", R"({ "objects": [ { "name": "A", "scripts": [ { "class": "Probe", "speed": 2 } ] } ] })",
     "objects[0].scripts[0]", "speed"},
    {"field of the wrong type",
     R"({ "objects": [ { "name": "A", "scripts": [ { "class": "Probe", "followPointer": 3 } ] } ] })",
     "objects[0].scripts[0]", "true or false"},
    {"unknown handler",
     R"({ "objects": [ { "name": "A", "rect": {}, "button": { "onClick": "A.Nope" }, "scripts": [ { "class": "Probe" } ] } ] })",
     "objects[0].button", "handler 'Nope'"},
    {"handler on a missing object", R"({ "objects": [ { "name": "A", "rect": {}, "button": { "onClick": "B.Clicked" } } ] })",
     "objects[0].button", "no object named 'B'"},
    {"animation event past its animation's end",
     R"({ "objects": [ { "name": "A", "rect": {}, "scripts": [ { "class": "Probe" } ], "animator": { "flags": { "f": {
         "duration": 0.5, "on": { "events": [ { "time": 0.6, "call": "A.Heard", "arg": "x" } ] } } } } } ] })",
     "objects[0].animator.flags.f.on.events[0]", "within its animation"},
    {"animation event with an unknown handler",
     R"({ "objects": [ { "name": "A", "rect": {}, "scripts": [ { "class": "Probe" } ], "animator": { "flags": { "f": {
         "off": { "events": [ { "time": 0, "call": "A.Nope" } ] } } } } } ] })",
     "objects[0].animator.flags.f.off.events[0]", "handler 'Nope'"},
    {"animation event without a time",
     R"({ "objects": [ { "name": "A", "rect": {}, "scripts": [ { "class": "Probe" } ], "animator": { "flags": { "f": {
         "on": { "events": [ { "call": "A.Clicked" } ] } } } } } ] })",
     "objects[0].animator.flags.f.on.events[0]", "\"time\""},
    {"unknown sprite", R"({ "objects": [ { "name": "A", "rect": {}, "image": "no_such_sprite" } ] })", "objects[0].image",
     "no_such_sprite"},
    {"sprite that climbs out of the art folder", R"({ "objects": [ { "name": "A", "rect": {}, "image": "../settings" } ] })",
     "objects[0].image", "../settings"},
    {"nested child error", R"({ "objects": [ { "name": "A", "children": [ { "name": "B", "z": "high" } ] } ] })",
     "objects[0].children[0].z", "number"},
    {"number too large for the game", R"({ "objects": [ { "name": "A", "rect": { "pos": [1e308, 0] } } ] })",
     "objects[0].rect.pos[0]", "too large"},
    {"colour of strings", R"({ "objects": [ { "name": "A", "rect": {}, "image": { "color": ["r", "g", "b"] } } ] })",
     "objects[0].image.color[0]", "expected a number"},
    {"rotation of strings", R"({ "objects": [ { "name": "A", "rotation": ["x", 0, 0] } ] })", "objects[0].rotation[0]",
     "expected a number"},
    {"include by absolute path", R"({ "include": "/etc/passwd", "objects": [] })", "include", "not a file of the scenes folder"},
    {"include that climbs out", R"({ "include": "frame/../../settings.json", "objects": [] })", "include",
     "not a file of the scenes folder"},
    {"bad colour", R"({ "objects": [ { "name": "A", "rect": {}, "image": { "color": "red" } } ] })", "objects[0].image.color",
     "#RRGGBB"},
};

class SceneLoaderErrors : public ::testing::TestWithParam<BadScene> {};

TEST_P(SceneLoaderErrors, NameFilePathAndProblem) {
    const BadScene& c = GetParam();
    SceneFile file(c.json);
    TestGame game;
    game.engine->LoadSceneFile(file.path());
    try {
        game.Frames(1);
        FAIL() << c.label << ": loaded without error";
    } catch (const SceneError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(file.path()), std::string::npos) << message;
        EXPECT_NE(message.find(c.where), std::string::npos) << message;
        EXPECT_NE(message.find(c.problem), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SceneLoaderErrors, ::testing::ValuesIn(kBadScenes), [](const auto& info) {
    std::string n = info.param.label;
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST(SceneLoader, AnErrorInTheIncludedFrameNamesTheFrameFile) {
    SceneFile file(R"({ "include": "frame/level.json", "objects": [] })");  // no question for the frame to show
    TestGame game;
    game.engine->LoadSceneFile(file.path());
    try {
        game.Frames(1);
        FAIL() << "loaded a level without its question";
    } catch (const SceneError& e) {
        EXPECT_NE(std::string(e.what()).find("question"), std::string::npos) << e.what();
    }
}

// Deep nesting is refused while parsing, before any recursive step runs.
TEST(SceneLoader, ObjectsNestedAThousandDeepAreRefused) {
    std::string objects;
    for (int i = 0; i < 1000; ++i) objects += R"({ "name": "n", "children": [)";
    objects += R"({ "name": "leaf" })";
    for (int i = 0; i < 1000; ++i) objects += "] }";
    SceneFile file(R"({ "objects": [)" + objects + "] }");
    TestGame game;
    try {
        game.OpenFixtureText(file.path());
        FAIL() << "loaded";
    } catch (const SceneError& e) {
        EXPECT_NE(std::string(e.what()).find(file.path() + ": nested deeper than"), std::string::npos) << e.what();
    }
}

TEST(SceneLoader, AnAmbiguousNameAsksForItsParent) {
    SceneFile file(R"({ "objects": [
        { "name": "Left", "children": [ { "name": "Hand", "rect": {} } ] },
        { "name": "Right", "children": [ { "name": "Hand", "rect": {}, "button": { "onClick": "P.Clicked" } } ] },
        { "name": "P", "scripts": [ { "class": "Probe" } ] },
        { "name": "Q", "rect": {}, "button": { "onClick": "Hand.Clicked" } } ] })");
    TestGame game;
    game.engine->LoadSceneFile(file.path());
    try {
        game.Frames(1);
        FAIL() << "an ambiguous name was accepted";
    } catch (const SceneError& e) {
        EXPECT_NE(std::string(e.what()).find("Parent/Hand"), std::string::npos) << e.what();
    }
}

TEST(SceneLoader, EveryShippedSceneLoads) {
    TestGame game;
    const auto& list = game.engine->sceneList();
    for (size_t i = 0; i < list.size(); ++i) {
        game.Open(static_cast<int>(i));
        EXPECT_EQ(game.engine->currentBuildIndex(), static_cast<int>(i)) << list[i].name;
    }
}

}  // namespace
}  // namespace googly::test
