// Settings the game reads as numbers are refused outside their range, by name.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "tests/support/GooglyProcess.h"
#include "tests/support/TestNames.h"

namespace googly::test {
namespace {

// Puts each key and value into a Settings object by two routes, a JSON file and a key=value
// assignment, and checks that both treat it alike. An accepted value is present afterwards; a
// refused one is absent, reads as the caller's fallback and has its key named in the log. A last
// test reads numbers too large for their type through the getters.
struct SettingCase {
    const char* key;
    const char* value;
    bool accepted;
};
void PrintTo(const SettingCase& c, std::ostream* os) { *os << c.key << "=" << c.value; }

const SettingCase kCases[] = {
    {"reward.hours", "8", true},
    {"reward.hours", "24", false},
    {"reward.minutes", "-1", false},
    {"reward.seconds", "59", true},
    {"reward.day1", "2147483647", false},
    {"reward.day7", "5", true},
    {"reward.day3", "2.5", false},
    {"time.read_seconds", "nan", false},
    {"time.connect_seconds", "1e30", false},
    {"time.connect_seconds", "0.5", true},
    {"ads.video_seconds", "inf", false},
    {"links.channel", "anything", true},
};

class SettingRanges : public ::testing::TestWithParam<SettingCase> {};

TEST_P(SettingRanges, OutOfRangeIsRefusedByNameFromTheFileAndTheCommandLine) {
    const SettingCase& c = GetParam();
    std::string logged;
    // The sink holds a reference to logged, so it is removed as soon as both routes have run,
    // while that string still exists.
    int sink = GlobalLog().AddSink([&](LogLevel, const std::string& l) { logged += l; });
    TempDir dir("settings");
    const std::string key = c.key;
    // The file nests what the key joins with a dot: "reward.hours" with "8" becomes { "reward": {
    // "hours": "8" } }. A key without a dot would not fit this split.
    const auto dot = key.find('.');
    std::ofstream(dir / "settings.json") << "{ \"" << key.substr(0, dot) << "\": { \"" << key.substr(dot + 1)
                                         << "\": \"" << c.value << "\" } }";
    Settings fromFile, fromLine;
    fromFile.LoadFile(dir / "settings.json");
    fromLine.SetFromAssignment(key + "=" + c.value);
    GlobalLog().RemoveSink(sink);
    for (const Settings* s : {&fromFile, &fromLine}) {
        EXPECT_EQ(s->Has(key), c.accepted);
        if (!c.accepted) {
            // 77 is none of the table's values, so getting it back shows that the refused number
            // was not kept.
            EXPECT_EQ(s->GetInt(key, 77), 77);
        }
    }
    // Checks both directions: a refusal must name the quoted key, and an accepted value must not
    // be reported.
    EXPECT_EQ(logged.find("'" + key + "'") != std::string::npos, !c.accepted) << logged;
}

INSTANTIATE_TEST_SUITE_P(Table, SettingRanges, ::testing::ValuesIn(kCases), [](const auto& info) {
    return TestName(std::string(info.param.key) + "_" + info.param.value);
});

TEST(Settings, NumbersBeyondAnIntOrAFloatReadAsTheFallback) {
    Settings s;
    // 99999999999 is above the largest 32-bit int, 2147483647, and 1e300 is above the largest
    // float, about 3.4e38. Each must give the fallback, not a wrapped or infinite number.
    s.Set("a", "99999999999");
    s.Set("b", "1e300");
    s.Set("c", "nan");
    EXPECT_EQ(s.GetInt("a", 3), 3);
    EXPECT_EQ(s.GetFloat("b", 2), 2);
    EXPECT_EQ(s.GetFloat("c", 2), 2);
}

}  // namespace
}  // namespace googly::test
