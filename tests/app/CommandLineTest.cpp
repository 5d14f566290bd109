// The headless command line as outside checks use it: a real child process.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/CommandLine.h"
#include "app/HeadlessRun.h"
#include "engine/core/Json.h"
#include "tests/support/ChildRun.h"
#include "tests/support/TestGame.h"

namespace fs = std::filesystem;

namespace googly::test {
namespace {

using Result = ChildResult;
Result RunGoogly(const std::string& args) { return RunGooglyAs("", args); }

class TempDir : public ScratchDir {
public:
    TempDir() : ScratchDir("cli") {}
};

TEST(CommandLine, PlaySolutionPrintsTheStateAndItPersists) {
    TempDir data;
    Result r = RunGoogly("--play-solution 9 --headless --data-dir " + data.str());
    ASSERT_EQ(r.exitCode, 0) << r.out;
    Json state = Json::parse(r.out.substr(r.out.find('{')));
    EXPECT_EQ(state["scene"], 9);
    EXPECT_EQ(state["name"], "level9");
    EXPECT_TRUE(state["won"].get<bool>());
    EXPECT_GT(state["frames"].get<int>(), 0);
    EXPECT_EQ(state["prefs"]["levelAt"], 11);
    EXPECT_EQ(state["prefs"]["LevelPlaying"], 9);

    // A later run on the same folder sees the saved unlock.
    r = RunGoogly("--headless --scene 12 --print-state --data-dir " + data.str());
    ASSERT_EQ(r.exitCode, 0) << r.out;
    state = Json::parse(r.out.substr(r.out.find('{')));
    EXPECT_EQ(state["prefs"]["levelAt"], 11);
    EXPECT_EQ(state["prefs"]["LevelPlaying"], 12);
    EXPECT_FALSE(state["won"].get<bool>());
}

TEST(CommandLine, InputFileIsPlayedOnTheNamedScene) {
    TempDir data;
    std::ofstream(data / "words.json") << R"(["tap Plus x3", "tap Plus x3", "tap OK"])";
    Result r = RunGoogly("--headless --scene level9 --input " + data / "words.json" + " --print-state --data-dir " +
                         data.str());
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_TRUE(Json::parse(r.out.substr(r.out.find('{')))["won"].get<bool>());
}

TEST(CommandLine, BadInputIsAClearErrorAndNothingIsSaved) {
    TempDir data;
    std::ofstream(data / "notjson.json") << "[\"tap OK\"";
    std::ofstream(data / "numbers.json") << "[1, 2]";
    std::ofstream(data / "nobody.json") << R"(["tap Nobody"])";
    struct Case {
        std::string args;
        std::string says;
    };
    const Case cases[] = {
        {"--headless --scene 9 --input " + data / "missing.json", "cannot be read"},
        {"--headless --scene 9 --input " + data / "notjson.json", "not valid JSON"},
        {"--headless --scene 9 --input " + data / "numbers.json", "[0]: expected a string"},
        {"--headless --scene 9 --input " + data / "nobody.json", "Nobody"},
        {"--headless --scene 999", "no scene at build index 999"},
        {"--headless --scene Pavilion", "no scene named 'Pavilion'"},
        {"--headless --frames many", "not a whole number"},
        {"--headless --bowl", "unknown option '--bowl'"},
        {"--headless --set novalue", "KEY=VALUE"},
        {"--play-solution 0 --headless", "no level 0"},
    };
    for (const Case& c : cases) {
        Result r = RunGoogly(c.args + " --data-dir " + data.str() + "/state");
        EXPECT_NE(r.exitCode, 0) << c.args;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
    }
}

TEST(CommandLine, ValidateFindsTheFirstBadScene) {
    TempDir copy;
    fs::copy(AssetsDir(), copy.str(), fs::copy_options::recursive);
    std::ofstream(copy / "scenes/level9.json") << R"({ "include": "frame/level.json", "question": "?", "solution": "?",
        "objects": [ { "name": "Puzzle", "scripts": [ { "class": "Level9", "no": "Missing" } ] } ] })";
    testing::internal::CaptureStderr();
    EXPECT_NE(RunValidate(copy.str()), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("level9.json"), std::string::npos) << err;
    EXPECT_NE(err.find("no object named 'Missing'"), std::string::npos) << err;
    EXPECT_EQ(RunValidate(AssetsDir()), 0);
}

}  // namespace
}  // namespace googly::test
