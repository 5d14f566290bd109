// The browser's store: one JSON file. Its progress survives a reopen; a damaged
// file is set aside, never written over, and an earlier damaged one stays too.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/store/JsonFileStore.h"
#include "tests/support/GooglyProcess.h"

namespace googly::test {
namespace {

// Runs the store over files in a temporary directory and checks it from two sides: through its
// getters and through the raw text on disk. Where a value must have been saved, a second store
// opens the same path, so what it returns can only come from the file. Damaged text is compared
// whole, wherever the store has left it.
std::string Read(const std::string& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
void Write(const std::string& file, const std::string& text) { std::ofstream(file) << text; }

TEST(JsonFileStore, WritesReachTheFileAndAreReadBack) {
    TempDir dir("jsonstore");
    int flushes = 0;
    {
        JsonFileStore s(dir / "prefs.json", [&] { ++flushes; });
        s.SetInt("levelAt", 11);
        s.RaiseInt("levelAt", 9);
        s.SetString("name", "Bob");
        // Three calls but two flushes: raising levelAt from 11 to 9 changes nothing, so nothing is
        // written.
        EXPECT_EQ(flushes, 2);
    }
    JsonFileStore again(dir / "prefs.json", nullptr);
    EXPECT_EQ(again.GetInt("levelAt", 0), 11);
    EXPECT_EQ(again.GetString("name"), "Bob");
    EXPECT_EQ(again.health(), StoreHealth::Ok);
}

TEST(JsonFileStore, NumbersOfAnotherKindConvertWithoutLossAndNeverLowerTheUnlockMark) {
    TempDir dir("jsonstore");
    const std::string prefs = dir / "prefs.json";
    // 40.0 is whole and reads as 40. 1e12 is too big for an int and is held at INT_MAX, not
    // replaced by the default 3. 2.5 has a fraction, so GetInt gives the default -1. The string
    // reads as 4 despite its space and sign.
    Write(prefs, R"({"levelAt": 40.0, "SolKeyNo": 1e12, "timePlayer": 2.5, "GetRewardNo": " +4"})");
    JsonFileStore s(prefs, nullptr);
    EXPECT_EQ(s.GetInt("levelAt", 0), 40);
    EXPECT_EQ(s.GetInt("SolKeyNo", 3), INT_MAX);
    EXPECT_EQ(s.GetInt("timePlayer", -1), -1);
    EXPECT_EQ(s.GetInt("GetRewardNo", 0), 4);
    s.RaiseInt("levelAt", 7);
    s.RaiseInt("timePlayer", 2);  // 2.5 is not lowered either
    EXPECT_EQ(JsonFileStore(prefs, nullptr).GetInt("levelAt", 0), 40);
    EXPECT_EQ(JsonFileStore(prefs, nullptr).GetString("timePlayer"), "2.5");
}

TEST(JsonFileStore, DamagedFilesAreSetAsideAndNoneIsWrittenOver) {
    TempDir dir("jsonstore");
    const std::string prefs = dir / "prefs.json";
    // An object that is never closed, valid JSON that is not an object, and text that is not JSON.
    // Each round replaces the fresh file of the round before.
    const char* damages[] = {"{\"levelAt\": 1", "[1, 2]", "not json"};
    for (const char* damage : damages) {
        Write(prefs, damage);
        JsonFileStore s(prefs, nullptr);
        EXPECT_FALSE(s.Has("levelAt")) << damage;
        s.SetInt("levelAt", 3);  // afresh, in a new file
    }
    EXPECT_EQ(Read(dir / "prefs.json.damaged"), damages[0]);
    EXPECT_EQ(Read(dir / "prefs.json.damaged-1"), damages[1]);
    EXPECT_EQ(Read(dir / "prefs.json.damaged-2"), damages[2]);
    EXPECT_EQ(JsonFileStore(prefs, nullptr).GetInt("levelAt", 0), 3);
}

TEST(JsonFileStore, ADamagedFileThatCannotBeSetAsideIsLeftAsItIs) {
    TempDir dir("jsonstore");
    const std::string prefs = dir / "prefs.json";
    Write(prefs, "{ damaged");
    // Every name it could take is taken by earlier damaged files.
    Write(prefs + ".damaged", "");
    for (int n = 1; n <= 1000; ++n) Write(prefs + ".damaged-" + std::to_string(n), "");
    JsonFileStore s(prefs, nullptr);
    // With no name left to move the file to, the store keeps changes in memory only.
    EXPECT_EQ(s.health(), StoreHealth::Unavailable);
    s.SetInt("levelAt", 5);
    EXPECT_EQ(s.GetInt("levelAt", 0), 5);  // the game plays on from memory
    EXPECT_EQ(Read(prefs), "{ damaged");
    EXPECT_EQ(Read(prefs + ".damaged-1000"), "");
}

}  // namespace
}  // namespace googly::test
