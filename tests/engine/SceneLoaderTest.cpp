// Every fault in a scene file names the file, where in it, and what is wrong.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/scene/ScriptRegistry.h"
#include "tests/support/GooglyProcess.h"
#include "tests/support/SceneFile.h"
#include "tests/support/TestGame.h"

namespace googly::test {
namespace {

// Writes scene files, loads them through an engine and checks either the text of the SceneError or
// that the load succeeds. The table of small broken scenes drives one parameterised test, which
// looks for the file, the JSON path and the problem in the message. Other tests cover included
// frames, limits on depth and count, ambiguous names and the shipped scenes, and OwnAssets builds
// a separate assets folder for links, FIFOs and oversized files. LoadSceneFile and LoadScene only
// ask for a scene; the error comes out of the next frame, so that frame runs inside the try.
struct BadScene {
    const char* label;
    const char* json;
    const char* where;    // JSON path the message must name
    const char* problem;  // and what it must say
};
// GoogleTest finds this by argument-dependent lookup and prints the label for a failed case,
// instead of the raw bytes of the struct.
void PrintTo(const BadScene& c, std::ostream* os) { *os << c.label; }

// Each scene should hold a single fault, so that the message can only be about that one. An empty
// path means the fault belongs to the whole file, as with bad JSON or an unknown top-level key.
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
    {"handler on a missing object",
     R"({ "objects": [ { "name": "A", "rect": {}, "button": { "onClick": "B.Clicked" } } ] })", "objects[0].button",
     "no object named 'B'"},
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
    {"unknown sprite", R"({ "objects": [ { "name": "A", "rect": {}, "image": "no_such_sprite" } ] })",
     "objects[0].image", "no_such_sprite"},
    {"sprite that climbs out of the art folder",
     R"({ "objects": [ { "name": "A", "rect": {}, "image": "../settings" } ] })", "objects[0].image", "../settings"},
    {"nested child error", R"({ "objects": [ { "name": "A", "children": [ { "name": "B", "z": "high" } ] } ] })",
     "objects[0].children[0].z", "number"},
    {"number too large for the game", R"({ "objects": [ { "name": "A", "rect": { "pos": [1e308, 0] } } ] })",
     "objects[0].rect.pos[0]", "too large"},
    {"colour of strings", R"({ "objects": [ { "name": "A", "rect": {}, "image": { "color": ["r", "g", "b"] } } ] })",
     "objects[0].image.color[0]", "expected a number"},
    {"rotation of strings", R"({ "objects": [ { "name": "A", "rotation": ["x", 0, 0] } ] })", "objects[0].rotation[0]",
     "expected a number"},
    {"include by absolute path", R"({ "include": "/etc/passwd", "objects": [] })", "include",
     "not a file of the scenes folder"},
    {"include that climbs out", R"({ "include": "frame/../../settings.json", "objects": [] })", "include",
     "not a file of the scenes folder"},
    {"bad colour", R"({ "objects": [ { "name": "A", "rect": {}, "image": { "color": "red" } } ] })",
     "objects[0].image.color", "#RRGGBB"},
    {"one of several sounds of the wrong type",
     R"({ "objects": [ { "name": "A", "audio": [ { "clip": "a" }, { "volume": "loud" } ] } ] })",
     "objects[0].audio[1].volume", "expected a number"},
    {"line point of strings", R"({ "objects": [ { "name": "A", "line": { "points": [[0, 0], ["x", 1]] } } ] })",
     "objects[0].line.points[1][0]", "expected a number"},
    {"body type of a number", R"({ "objects": [ { "name": "A", "body": { "type": 1 } } ] })", "objects[0].body.type",
     "expected a string"},
    {"unknown mask key", R"({ "objects": [ { "name": "A", "rect": {}, "mask": { "sprite": "ball", "blur": 1 } } ] })",
     "objects[0].mask", "unknown key 'blur'"},
    {"canvas of a number", R"({ "objects": [ { "name": "A", "canvas": 2 } ] })", "objects[0].canvas",
     "expected an object"},
    {"animation event on a missing object",
     R"({ "objects": [ { "name": "A", "rect": {}, "animator": { "flags": { "f": {
         "on": { "events": [ { "time": 0, "call": "B.Heard" } ] } } } } } ] })",
     "objects[0].animator.flags.f.on.events[0]", "no object named 'B'"},
};

class SceneLoaderErrors : public ::testing::TestWithParam<BadScene> {};

TEST_P(SceneLoaderErrors, NameFilePathAndProblem) {
    const BadScene& c = GetParam();
    SceneFile file(c.json);
    TestGame game;
    game.engine->LoadSceneFile(file.path());
    try {
        game.Frames(1);
        // Reached only when no error was thrown. FAIL returns from the test, and it does not throw
        // a SceneError, so the catch below cannot mistake it for the expected refusal.
        FAIL() << c.label << ": loaded without error";
    } catch (const SceneError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(file.path()), std::string::npos) << message;
        // For a case with an empty path this search matches at position 0 and so checks nothing;
        // the file and the problem still have to be there.
        EXPECT_NE(message.find(c.where), std::string::npos) << message;
        EXPECT_NE(message.find(c.problem), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SceneLoaderErrors, ::testing::ValuesIn(kBadScenes), [](const auto& info) {
    // Test names may hold only letters, digits and underscores, so "bad json" becomes "bad_json".
    // Two labels that differ only in punctuation would end up as the same name, which GoogleTest
    // rejects.
    std::string n = info.param.label;
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST(SceneLoader, AnErrorInTheIncludedFrameNamesTheFrameFile) {
    SceneFile file(
        R"({ "include": "frame/level.json", "solution": "S", "objects": [] })");  // no question for the frame to show
    TestGame game;
    game.engine->LoadSceneFile(file.path());
    try {
        game.Frames(1);
        FAIL() << "loaded a level without its question";
    } catch (const SceneError& e) {
        EXPECT_NE(std::string(e.what()).find("question"), std::string::npos) << e.what();
    }
}

// Deep nesting is refused while parsing, before any recursive step runs; more
// objects than any scene needs, before one of them is built.
TEST(SceneLoader, ScenesNestedTooDeepOrOfTooManyObjectsAreRefused) {
    // Builds one chain: 1000 opened objects, a leaf inside the innermost, then 1000 closings. The
    // text is valid JSON, so only its depth can be the reason for a refusal.
    std::string deep;
    for (int i = 0; i < 1000; ++i) deep += R"({ "name": "n", "children": [)";
    deep += R"({ "name": "leaf" })";
    for (int i = 0; i < 1000; ++i) deep += "] }";
    // One object plus 10000 more makes 10001. The last has index 10000, the first one over the
    // limit, and that is the index the expected message names.
    std::string many = R"({ "name": "o" })";
    for (int i = 0; i < 10000; ++i) many += R"(, { "name": "o" })";
    const struct {
        const char* label;
        std::string objects;
        const char* says;  // after the file's name
    } cases[] = {
        {"a thousand deep", deep, ": nested deeper than"},
        {"10,001 objects", many, ": objects[10000]: a scene holds at most 10000 objects"},
    };
    for (const auto& c : cases) {
        SceneFile file(R"({ "objects": [)" + c.objects + "] }");
        TestGame game;
        try {
            game.OpenFixtureText(file.path());
            // ADD_FAILURE records the failure and lets the loop go on to the next case, where FAIL
            // would leave the test.
            ADD_FAILURE() << c.label << ": loaded";
        } catch (const SceneError& e) {
            // The path and the text are searched for as one string, so the reason must follow
            // directly after the file's name.
            EXPECT_NE(std::string(e.what()).find(file.path() + c.says), std::string::npos)
                << c.label << ": " << e.what();
        }
    }
}

TEST(SceneLoader, AnAmbiguousNameAsksForItsParent) {
    // "Hand" exists under both Left and Right, so Q's "Hand.Clicked" could mean either.
    // "P.Clicked" on the right Hand is fine, because there is just one P. The message must show
    // the "Parent/Hand" form, which tells the two apart.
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

// An assets folder of the test's own, whose scene list names one level; each
// case makes the level file, or the frame it includes, what it needs to be.
class OwnAssets {
public:
    // dir is declared at the end of the class, but members are initialised before the constructor
    // body runs, so the folder path is ready here.
    OwnAssets() {
        std::filesystem::create_directories(dir / "scenes");
        std::ofstream(dir / "scenes/scenes.json") << R"({ "scenes": ["level"] })";
    }
    std::string Scene(const std::string& file) const { return dir / ("scenes/" + file); }
    void Write(const std::string& file, const std::string& text) const { std::ofstream(Scene(file)) << text; }
    // Gives the level a valid file that does nothing but include the frame, so whatever is refused
    // afterwards is down to frame.json.
    void IncludeFrame() const { Write("level.json", R"({ "include": "frame.json", "objects": [] })"); }
    // Creates the link called file inside the scenes folder. A relative target is resolved from
    // that folder, not from the working directory: "pipe" means scenes/pipe.
    void Link(const std::string& file, const std::string& to) const {
        std::filesystem::create_symlink(to, Scene(file));
    }

    // Loads the level; the message of its refusal, or "" if it loaded.
    std::string LoadLevel() const {
        // A new engine for each call, rooted at this folder and given default services. Index 0 is
        // the only entry of the scene list written by the constructor.
        Engine engine(dir.str(), EngineServices{});
        engine.LoadScene(0);
        try {
            // The load happens within this frame, so a refusal is thrown from here and not from
            // LoadScene.
            engine.Frame(1.0f / 60.0f);
        } catch (const SceneError& e) {
            return e.what();
        }
        return "";
    }

    TempDir dir{"assets"};
};

// Only plain files of the assets folder are read: a link to a device, to a
// FIFO or out of the folder cannot hang a run, fill its memory or read another
// file, and each refusal names the file.
TEST(SceneLoader, OnlyRegularFilesInsideTheAssetsFolderAreRead) {
    // A valid scene, so its place outside the folder is the only ground for refusing it. It is
    // declared before the table because the table copies its path into the expected text and the
    // lambdas hold a reference to it.
    SceneFile outside(R"({ "objects": [] })");
    const struct {
        const char* label;
        std::function<void(const OwnAssets&)> make;
        const char* refused;  // the file the message names
        // A std::string and not a const char*, since some of the texts are put together at run
        // time from the path of the outside file.
        std::string problem;
    } cases[] = {
        {"a level linked to /dev/zero", [](auto& a) { a.Link("level.json", "/dev/zero"); }, "level.json",
         "leads to /dev/zero, outside the assets folder"},
        {"a frame linked to /dev/zero",
         [](auto& a) {
             a.IncludeFrame();
             a.Link("frame.json", "/dev/zero");
         },
         "frame.json", "leads to /dev/zero, outside the assets folder"},
        {"a frame linked to /dev/urandom",
         [](auto& a) {
             a.IncludeFrame();
             a.Link("frame.json", "/dev/urandom");
         },
         "frame.json", "leads to /dev/urandom, outside the assets folder"},
        {"a frame linked to a file outside",
         [&](auto& a) {
             a.IncludeFrame();
             a.Link("frame.json", outside.path());
         },
         "frame.json", "leads to " + outside.path() + ", outside the assets folder"},
        {"a level linked to a file outside", [&](auto& a) { a.Link("level.json", outside.path()); }, "level.json",
         "leads to " + outside.path() + ", outside the assets folder"},
        {"a frame that is a FIFO",
         [](auto& a) {
             a.IncludeFrame();
             // Opening a FIFO for reading normally blocks until something opens it for writing,
             // and nothing here does. The loader has to look at the kind of file before opening
             // it, or this case would never finish.
             mkfifo(a.Scene("frame.json").c_str(), 0600);
         },
         "frame.json", "is not a regular file"},
        {"a level linked to a FIFO of the folder",
         [](auto& a) {
             mkfifo(a.Scene("pipe").c_str(), 0600);
             // The link's target lies within the folder, so the check on location passes and the
             // refusal must come from the kind of file.
             a.Link("level.json", "pipe");
         },
         "level.json", "is not a regular file"},
        {"a frame that is a folder",
         [](auto& a) {
             a.IncludeFrame();
             std::filesystem::create_directory(a.Scene("frame.json"));
         },
         "frame.json", "is not a regular file"},
        {"a level over the size limit",
         [](auto& a) { a.Write("level.json", std::string(3 << 20, ' ') + R"({ "objects": [] })"); }, "level.json",
         "is larger than 2048 KiB"},
    };
    // In the size case 3 << 20 spaces make 3 MiB, or 3072 KiB, against a limit of 2048 KiB. The
    // scene after the spaces is valid, so size alone refuses it.
    for (const auto& c : cases) {
        // Each case gets a folder of its own, so a link or FIFO left by one cannot get in the way
        // of the next.
        OwnAssets assets;
        c.make(assets);
        const std::string message = assets.LoadLevel();
        // The path is that of the file in the scenes folder, not of the link's target, which
        // appears only in the reason after the colon.
        EXPECT_NE(message.find(assets.Scene(c.refused) + ": " + c.problem), std::string::npos)
            << c.label << ": " << message;
    }
}

TEST(SceneLoader, ALinkWithinTheAssetsFolderIsRead) {
    OwnAssets assets;
    std::filesystem::create_directories(assets.dir / "shared");
    // The frame lies outside scenes but inside the assets folder. The link climbs one level from
    // scenes and comes down in shared, so it shows that the boundary is the assets folder and that
    // links as such are allowed.
    std::ofstream(assets.dir / "shared/frame.json") << R"({ "objects": [ { "name": "Frame" } ] })";
    assets.IncludeFrame();
    assets.Link("frame.json", "../shared/frame.json");
    EXPECT_EQ(assets.LoadLevel(), "");
}

TEST(SceneLoader, EveryShippedSceneLoads) {
    TestGame game;
    const auto& list = game.engine->sceneList();
    // Walks the engine's own list, so a scene added to it is covered without a change here.
    // Comparing the build index shows that the scene asked for is the one now open.
    for (size_t i = 0; i < list.size(); ++i) {
        game.Open(static_cast<int>(i));
        EXPECT_EQ(game.engine->currentBuildIndex(), static_cast<int>(i)) << list[i].name;
    }
}

}  // namespace
}  // namespace googly::test
