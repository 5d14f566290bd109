// The headless command line as outside checks use it: a real child process.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "app/CommandLine.h"
#include "app/HeadlessRun.h"
#include "app/PlayRun.h"
#include "engine/core/Json.h"
#include "tests/support/GooglyProcess.h"
#include "tests/support/TestGame.h"

namespace fs = std::filesystem;

namespace googly::test {
namespace {

TEST(CommandLine, PlaySolutionPrintsTheStateAndItPersists) {
    TempDir data;
    GooglyResult r = RunGoogly("--play-solution 9 --headless --data-dir " + data.str());
    ASSERT_EQ(r.exitCode, 0) << r.out;
    // Log lines may come before the state, so parsing starts at the first brace; a brace in a log
    // line would break this.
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
    // Opening scene 12 moves LevelPlaying but leaves the unlock at 11, so the two values are saved
    // independently.
    EXPECT_EQ(state["prefs"]["levelAt"], 11);
    EXPECT_EQ(state["prefs"]["LevelPlaying"], 12);
    // The win belongs to the run that played it, not to the data folder.
    EXPECT_FALSE(state["won"].get<bool>());
}

TEST(CommandLine, AnOrdinaryRunLogsNoError) {
    TempDir data;
    GooglyResult r = RunGoogly("--headless --play-solution 1 --data-dir " + data.str());
    ASSERT_EQ(r.exitCode, 0) << r.out;
    // A run can log an error and still exit with 0, so the output is searched as well.
    EXPECT_EQ(r.out.find("[error]"), std::string::npos) << r.out;
    // The ad service still says it started, as a line of information.
    EXPECT_NE(r.out.find("[info] start\n"), std::string::npos) << r.out;
}

TEST(CommandLine, InputFileIsPlayedOnTheNamedScene) {
    TempDir data;
    // Three and three make 6, Level9's answer. The stepper holds a press as a flag and counts at
    // most one plus a frame, so this also shows that repeated taps are spread over frames.
    std::ofstream(data / "words.json") << R"(["tap Plus x3", "tap Plus x3", "tap OK"])";
    GooglyResult r = RunGoogly("--headless --scene level9 --input " + data / "words.json" +
                               " --print-state --data-dir " + data.str());
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_TRUE(Json::parse(r.out.substr(r.out.find('{')))["won"].get<bool>());
}

TEST(CommandLine, BadInputIsAClearErrorAndNothingIsSaved) {
    TempDir data;
    std::ofstream(data / "notjson.json") << "[\"tap OK\"";
    std::ofstream(data / "numbers.json") << "[1, 2]";
    std::ofstream(data / "nobody.json") << R"(["tap Nobody"])";
    // Two MiB of spaces inside brackets is still valid JSON, so only the size limit of 1024 KiB
    // can refuse it.
    std::ofstream(data / "large.json") << "[" << std::string(2 << 20, ' ') << "]";
    // Opening a pipe that has no writer would block for good, so the file's type has to be checked
    // before it is opened for reading.
    mkfifo((data / "fifo.json").c_str(), 0600);
    struct Case {
        std::string args;
        std::string says;
    };
    // The long scene number overflows even 64 bits, while 99999999999 overflows only 32. /dev/zero
    // never ends: as a path it is refused by type, as standard input the read itself must stop at
    // the limit. /dev/full opens normally and fails on writing, so the picture's write errors must
    // be noticed.
    const Case cases[] = {
        {"--headless --scene 9 --input " + data / "missing.json", "cannot be read"},
        {"--headless --scene 9 --input " + data / "notjson.json", "not valid JSON"},
        {"--headless --scene 9 --input " + data / "numbers.json", "[0]: expected a string"},
        {"--headless --scene 9 --input " + data / "nobody.json", "Nobody"},
        {"--headless --scene 999", "no scene at build index 999"},
        {"--headless --scene Pavilion", "no scene named 'Pavilion'"},
        {"--headless --frames many", "not a whole number"},
        {"--headless --frames 2000000000", "--frames: must be between 0 and 36000"},
        {"--headless --frames -1", "--frames: must be between 0 and 36000"},
        {"--headless --scene 99999999999999999999", "--scene 99999999999999999999: not a scene of the list"},
        {"--play-solution 99999999999 --headless", "--play-solution: '99999999999' is out of range"},
        {"--headless --scene 9 --input " + data / "large.json", "is larger than 1024 KiB"},
        {"--headless --scene 9 --input /dev/zero", "/dev/zero: is not a regular file"},
        {"--headless --scene 9 --input " + data / "fifo.json", "fifo.json: is not a regular file"},
        {"--headless --scene 9 --input - < /dev/zero", "standard input: holds more than 1024 KiB"},
        {"--screenshot 9 /dev/full", "/dev/full: cannot write the picture"},
        {"--screenshot 99999999999999999999 " + data / "x.png", "--screenshot 99999999999999999999: not a scene"},
        {"--headless --bowl", "unknown option '--bowl'"},
        {"--headless --set novalue", "KEY=VALUE"},
        {"--play-solution 0 --headless", "no level 0"},
    };
    for (const Case& c : cases) {
        // The data folder option follows any redirection in the arguments, which a shell accepts.
        // The state folder sits below the input files, apart from them.
        GooglyResult r = RunGoogly(c.args + " --data-dir " + data.str() + "/state");
        EXPECT_NE(r.exitCode, 0) << c.args;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
    }
}

TEST(CommandLine, InputWordsComeFromStandardInputByDash) {
    TempDir data;
    // Here one word carries the whole count of six, where the file test splits it over two words.
    std::ofstream(data / "words.json") << R"(["tap Plus x6", "tap OK"])";
    GooglyResult r = RunGoogly("--headless --scene 9 --print-state --input - --data-dir " + data.str() + " < " +
                               data / "words.json");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_TRUE(r.State()["won"].get<bool>());
}

// Words whose waits ask for more game time than a run may play are refused
// before they are played, naming the word that passes the limit (the run's
// first frame counts too, so six waits of ten minutes are one frame too many).
TEST(CommandLine, ARunAskingForMoreThanAnHourOfGameTimeIsRefused) {
    TempDir data;
    {
        // The inner block closes the stream, so the file is complete on disk before the child
        // process reads it.
        std::ofstream words(data / "words.json");
        words << "[\"wait 600\"";
        // The loop starts at 1 because the first word is already written, giving 30000 in all. At
        // 12 bytes each they come to about 352 KiB, below the file size limit, so only the game
        // time can be at fault.
        for (int i = 1; i < 30000; ++i) words << ", \"wait 600\"";
        words << "]";
    }
    GooglyResult r =
        RunGoogly("--headless --scene 9 --print-state --input " + data / "words.json" + " --data-dir " + data.str());
    EXPECT_EQ(r.exitCode, 1) << r.out;
    // Words are numbered from 1 in this message, whereas the JSON shape error in the bad input
    // test counts from [0].
    EXPECT_NE(r.out.find("input word 6 'wait 600': the run would pass 60 minutes of game time"), std::string::npos)
        << r.out;
}

// Each way a word can fail, played through the real binary: it names the word
// and what was wrong, and the run exits non-zero.
TEST(CommandLine, AWordAFingerCannotPlayOrWithNumbersOutOfBoundsFails) {
    struct Case {
        std::string scene;
        std::string words;  // a JSON array
        std::string says;
    };
    // The hint cases open the solution panel first and wait for it, so the third word is the one
    // that fails. Of the large waits, 1e30 fits a float and fails on its range, while 1e99 is
    // beyond the float maximum of about 3.4e38 and is refused as a number.
    const Case cases[] = {
        // What a finger cannot reach.
        {"9", R"(["tap NextButton"])", "NextButton is off screen"},
        {"9", R"(["click NextButton"])", "NextButton is off screen"},
        {"MainMenu", R"(["tap LevelButton1"])", "LevelButton1 is off screen"},
        {"MainMenu", R"(["tap MusicButton"])", "MusicButton is off screen"},
        {"9", R"(["tap CloseSolutionButton"])", "CloseSolutionButton is hidden"},
        {"9", R"(["tap HintButton", "wait 0.5", "tap Plus"])", "Plus is covered by Solution"},
        {"9", R"(["tap HintButton", "wait 0.5", "hold Plus 1"])", "Plus is covered by Solution"},
        {"9", R"(["tap Nobody"])", "no object named 'Nobody'"},
        {"9", R"(["bowl Plus"])", "unknown input word 'bowl'"},
        {"9", R"(["tap"])", "expected tap NAME"},
        // Numbers that are not finite or lie beyond the stated limits.
        {"9", R"(["tap Plus x999999999"])", "the count of taps must be between 1 and 100"},
        {"9", R"(["tap Plus x1e10"])", "the count of taps must be between 1 and 100"},
        {"9", R"(["tap Plus x0"])", "the count of taps must be between 1 and 100"},
        {"9", R"(["tap Plus x2.5"])", "the count of taps must be a whole number"},
        {"9", R"(["wait 1e6"])", "'wait 1e6': seconds must be between 0 and 600"},
        {"9", R"(["wait 1e30"])", "seconds must be between 0 and 600"},
        {"9", R"(["wait -1"])", "seconds must be between 0 and 600"},
        {"9", R"(["wait nan"])", "'nan' is not a number"},
        {"9", R"(["wait 1e99"])", "'1e99' is not a number"},
        {"9", R"(["frames 2000000000"])", "frames must be between 0 and 36000"},
        {"9", R"(["frames 3e9"])", "frames must be between 0 and 36000"},
        {"9", R"(["hold Plus 1e7"])", "seconds must be between 0 and 600"},
        {"9", R"(["tilt 1e9 0 1"])", "X must be between -10 and 10"},
        {"9", R"(["wheel inf"])", "'inf' is not a number"},
        {"9", R"(["swipe Plus left 1e9"])", "pixels must be between 0 and 10000"},
        {"9", R"(["drag Plus by 1e9 0"])", "pixels must be between -10000 and 10000"},
    };
    for (const Case& c : cases) {
        // A fresh folder for each case keeps one run's saved progress out of the next.
        TempDir data;
        std::ofstream(data / "words.json") << c.words;
        GooglyResult r = RunGoogly("--headless --scene " + c.scene + " --input " + data / "words.json" +
                                   " --data-dir " + data.str());
        // Exactly 1 is expected, so a child that crashes with another code fails the test even if
        // it printed the right message.
        EXPECT_EQ(r.exitCode, 1) << c.words << "\n" << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.words << "\n" << r.out;
        EXPECT_NE(r.out.find("input word"), std::string::npos) << c.words << "\n" << r.out;
    }
}

// Words of nothing but white space are no words: skipped, never a crash.
TEST(CommandLine, WordsOfOnlyWhiteSpaceAreSkipped) {
    TempDir data;
    // The raw string keeps the backslashes, so it is the JSON parser that turns them into a
    // vertical tab and a form feed. The last entry holds three words split by semicolons, with a
    // blank one in the middle.
    std::ofstream(data / "words.json") << R"(["\u000b", "\f", " \t ", "tap Plus; \u000b; tap Plus"])";
    GooglyResult r =
        RunGoogly("--headless --scene 9 --print-state --input " + data / "words.json" + " --data-dir " + data.str());
    ASSERT_EQ(r.exitCode, 0) << r.out;
    // Two presses reach 2, not 6, and nothing confirms them, so the level stays unwon; a readable
    // state shows the run reached its end.
    EXPECT_FALSE(r.State()["won"].get<bool>());
}

TEST(CommandLine, ValidateFindsTheFirstBadScene) {
    // The scene is broken in a copy, so the shipped assets stay intact for the last check.
    TempDir copy;
    fs::copy(AssetsDir(), copy.str(), fs::copy_options::recursive);
    // The temporary stream closes at the end of this statement, so the validator reads the
    // finished file. The scene is valid JSON with a known script class; the fault is a label field
    // that names an absent object.
    std::ofstream(copy / "scenes/level9.json") << R"({ "include": "frame/level.json", "question": "?", "solution": "?",
        "objects": [ { "name": "Puzzle", "scripts": [ { "class": "Level9", "no": "Missing" } ] } ] })";
    // The validator runs inside the test process, not as a child, so its messages have to be
    // captured from this process's own error stream.
    testing::internal::CaptureStderr();
    EXPECT_NE(RunValidate(copy.str()), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("level9.json"), std::string::npos) << err;
    EXPECT_NE(err.find("no object named 'Missing'"), std::string::npos) << err;
    // The untouched assets pass, which ties the failure above to the edited scene.
    EXPECT_EQ(RunValidate(AssetsDir()), 0);
}

}  // namespace
}  // namespace googly::test
