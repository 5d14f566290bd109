// A link to the browser page can ask for a scene, the sound and harmless
// settings, but never the game's economy nor a locked level; nothing in it stops the game.
#include <gtest/gtest.h>

#include "app/web/PageQuery.h"

namespace googly::test {
namespace {

// Turns page links into settings, a sound choice and a start scene by calling ReadPageQuery and
// PageStartScene directly, with no game running. ReadPageQuery gets the raw search string and a
// flag for a debug page; PageStartScene gets the scene asked for, the scene list, the unlock mark
// and the same flag. Input that is turned down is expected to leave a warning behind, not an
// exception.
struct QueryCase {
    const char* search;
    std::vector<std::string> settings;
    int warnings;
};
void PrintTo(const QueryCase& c, std::ostream* os) { *os << '"' << c.search << '"'; }

class PageQueryTest : public ::testing::TestWithParam<QueryCase> {};

TEST_P(PageQueryTest, TakesOnlyHarmlessSettingsAndWarnsOfTheRest) {
    const QueryCase& c = GetParam();
    const PageQuery q = ReadPageQuery(c.search, false);
    EXPECT_EQ(q.settings, c.settings);
    EXPECT_EQ(static_cast<int>(q.warnings.size()), c.warnings);
}

INSTANTIATE_TEST_SUITE_P(
    Links, PageQueryTest,
    ::testing::Values(QueryCase{"", {}, 0}, QueryCase{"?set=time.url=http://a/t", {"time.url=http://a/t"}, 0},
                      QueryCase{"?set=time.url%3Dhttp%3A%2F%2Fb", {"time.url=http://b"}, 0},
                      QueryCase{"?set=garbage", {}, 1}, QueryCase{"?set=time.url", {}, 1}, QueryCase{"?set==x", {}, 1},
                      QueryCase{"?set=reward.day1=1000", {}, 1}, QueryCase{"?set=ads.banner=not-ready", {}, 1},
                      QueryCase{"?set=reward.hours=0&set=ads.rewarded=ready", {}, 2}, QueryCase{"?set=%zz", {}, 1},
                      QueryCase{"?set=%4", {}, 1}, QueryCase{"?set", {}, 1}, QueryCase{"?colour=red", {}, 1},
                      QueryCase{"?sound=loud", {}, 1}));

TEST(PageQuery, ADebugPageTakesEverySetting) {
    // The debug flag lifts the limit on keys but not the check on form: "bad" has no equals sign
    // and is still refused.
    const PageQuery q = ReadPageQuery("?set=reward.day1=1000&set=ads.banner=fail&set=bad", true);
    EXPECT_EQ(q.settings, (std::vector<std::string>{"reward.day1=1000", "ads.banner=fail"}));
    EXPECT_EQ(q.warnings.size(), 1u);
}

TEST(PageQuery, SoundIsOnOrOffInAnyCase) {
    struct Case {
        const char* search;
        std::optional<bool> sound;
    };
    for (const Case& c :
         {Case{"?sound=off", false}, Case{"?sound=OFF", false}, Case{"?sound=0", false}, Case{"?sound=On", true},
          Case{"?sound=1", true}, Case{"?sound=maybe", std::nullopt}, Case{"?scene=3", std::nullopt}})
        EXPECT_EQ(ReadPageQuery(c.search, false).sound, c.sound) << c.search;
}

TEST(PageQuery, AnOverlongLinkIsNotRead) {
    // The scene=4 in front is valid, yet it is dropped too: the link is refused whole with one
    // warning, not cut short.
    const PageQuery q = ReadPageQuery("?scene=4&set=time.url=" + std::string(5000, 'x'), false);
    EXPECT_TRUE(q.scene.empty());
    EXPECT_TRUE(q.settings.empty());
    EXPECT_EQ(q.warnings.size(), 1u);
}

TEST(PageQuery, ALinkOpensOnlyWhatThePlayerHasUnlocked) {
    std::vector<SceneEntry> scenes{{"Splash", ""}, {"level1", ""}, {"level2", ""}, {"level3", ""}, {"MainMenu", ""}};
    struct Case {
        const char* asked;
        // One above the highest open level: level3 starts at 4 but not at 3.
        int levelAt;
        bool debugPage;
        int start;
        bool warned;
    };
    // A refused request lands on index 4, MainMenu, with a warning, while an empty one starts at 0
    // without. A debug page skips the lock, so "3" opens at mark 2, but "nowhere" still fails.
    // "99" with mark 100 shows that the scene must exist as well, and 99999999999 does not fit a
    // 32-bit int.
    for (const Case& c :
         {Case{"", 2, false, 0, false}, Case{"1", 2, false, 1, false}, Case{"level1", 2, false, 1, false},
          Case{"2", 2, false, 4, true}, Case{"level3", 4, false, 3, false}, Case{"level3", 3, false, 4, true},
          Case{"3", 2, true, 3, false}, Case{"MainMenu", 2, false, 4, false}, Case{"0", 2, false, 0, false},
          Case{"99", 100, false, 4, true}, Case{"-1", 2, false, 4, true}, Case{"nowhere", 2, true, 4, true},
          Case{"99999999999", 2, false, 4, true}}) {
        std::vector<std::string> warnings;
        EXPECT_EQ(PageStartScene(c.asked, scenes, c.levelAt, c.debugPage, warnings), c.start) << c.asked;
        EXPECT_EQ(!warnings.empty(), c.warned) << c.asked;
    }
}

}  // namespace
}  // namespace googly::test
