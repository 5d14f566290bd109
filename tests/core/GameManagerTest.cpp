// The level controller, driven frame by frame as the game runs it.
#include <gtest/gtest.h>

#include "game/services/Adtimming.h"
#include "tests/support/TestGame.h"

namespace googly::test {
namespace {

// Raises the level controller's isGameComplete flag, steps the game and checks what follows: the
// next frame lowers the flag, shows the tick and writes the unlock mark, and about a second later
// the win window is asked for. Further tests seed the stored timePlayer counter before opening a
// level, to see when an interstitial is requested. The last ones call the ad service itself, which
// outlives the scene that brought it, and read the flags it raises.
constexpr int kPlaceholderLevel = 12;  // posed by the frame with no puzzle

// Tells that the window was asked to open, not that it has finished sliding in.
bool WindowAsked(const TestGame& g) { return g.FindAny("WinWindow")->Get<Animator>()->GetBool("isGameWin"); }

TEST(GameManager, WinShowsTickAtOnceAndOpensTheWindowAfterTwoWaits) {
    TestGame game;
    game.Open(1);
    EXPECT_FALSE(game.FindAny("TickMark")->activeSelf());
    game.controller()->isGameComplete = true;
    game.Frames(1);
    EXPECT_TRUE(game.FindAny("TickMark")->activeSelf());
    // The controller takes the flag down as it handles it, so a level may raise it again without
    // harm.
    EXPECT_FALSE(game.controller()->isGameComplete);
    // The mark is one above the highest open level, hence the level number plus 2.
    EXPECT_EQ(game.store().GetInt("levelAt", 0), 3);  // level 1 won: level 2 opens
    // Brackets the delay: not yet open after 0.95 seconds, open after 1.05.
    game.Seconds(0.95f);
    EXPECT_FALSE(WindowAsked(game));
    game.Seconds(0.1f);
    EXPECT_TRUE(WindowAsked(game));
    EXPECT_TRUE(game.FindAny("Playfield")->activeSelf()) << "the solved scene shows under the window's shade";
}

TEST(GameManager, RaisingEveryFrameGivesOneUnlockWriteAndOneWindow) {
    TestGame game;
    game.OpenFrameOnly(kPlaceholderLevel);
    const int writesBefore = game.store().writeCount();
    for (int i = 0; i < 150; ++i) {
        game.controller()->isGameComplete = true;
        game.Frames(1);
    }
    // 150 raises, one write: only the first raise may touch the store, giving 12 + 2 = 14.
    EXPECT_EQ(game.store().writeCount() - writesBefore, 1);
    EXPECT_EQ(game.store().GetInt("levelAt", 0), kPlaceholderLevel + 2);
    EXPECT_TRUE(WindowAsked(game));
    game.Seconds(1.0f);
    // The window has slid in and stays put: later raises do not replay it.
    auto* rect = game.FindAny("WinWindow")->Get<RectTransform>();
    // Height 0 is the window's resting place; a replayed slide would have moved it off again.
    EXPECT_NEAR(rect->anchoredPosition().y, 0, 0.01);
    EXPECT_TRUE(game.FindAny("TickMark")->activeSelf());
}

TEST(GameManager, UnlockMarkNeverGoesDown) {
    TestGame game;
    // Winning level 5 alone would store 7, which must not replace the higher 10.
    game.store().SetInt("levelAt", 10);
    game.Open(5);
    game.controller()->isGameComplete = true;
    game.Frames(1);
    EXPECT_EQ(game.store().GetInt("levelAt", 0), 10);
}

TEST(GameManager, RaiseLoweredBeforeTheCheckIsNeverSeen) {
    TestGame game;
    game.OpenFrameOnly(kPlaceholderLevel);
    game.controller()->isGameComplete = true;
    // No frame runs between the two lines, and the controller looks at the flag only while a frame
    // runs.
    game.controller()->isGameComplete = false;
    // Longer than the wait before the window, so a win noticed late would show up as well.
    game.Seconds(1.5f);
    EXPECT_FALSE(game.won());
    EXPECT_FALSE(game.store().Has("levelAt"));
}

TEST(GameManager, EnteringALevelRecordsItAndLabelsIt) {
    for (int level : {1, 12, 70}) {
        TestGame game;
        // An old value between the tested levels: 1 and 12 must lower it and 70 must raise it, so
        // unlike levelAt this is no maximum.
        game.store().SetInt("LevelPlaying", 40);
        game.Open(level);
        EXPECT_EQ(game.store().GetInt("LevelPlaying", 0), level);
        EXPECT_EQ(game.Find("LevelNo")->Get<TextLabel>()->text, "Level " + std::to_string(level));
    }
}

struct PacingCase {
    int counterAtStart;
    const char* interstitial;  // ad SDK setting
    int expectedShows;
    int expectedCounter;
};
void PrintTo(const PacingCase& c, std::ostream* os) {
    *os << "counter " << c.counterAtStart << ", interstitial " << c.interstitial;
}

class Pacing : public ::testing::TestWithParam<PacingCase> {};

TEST_P(Pacing, InterstitialIsAskedForOnceTheCounterPassesThree) {
    const PacingCase& c = GetParam();
    TestGame game({{"ads.interstitial", c.interstitial}});
    game.store().SetInt("timePlayer", c.counterAtStart);
    game.OpenFrameOnly(kPlaceholderLevel);
    // Five frames, yet at most one interstitial: the request sets the counter to 0, which is no
    // longer above three.
    game.Frames(5);
    EXPECT_EQ(game.ads().interstitialsShown, c.expectedShows);
    EXPECT_EQ(game.store().GetInt("timePlayer", -1), c.expectedCounter);
    EXPECT_EQ(game.controller()->timePlayed, c.expectedCounter);
}

// The limit is strict: 3 asks for nothing, 4 asks and resets.
INSTANTIATE_TEST_SUITE_P(Counter, Pacing,
                         ::testing::Values(PacingCase{3, "ready", 0, 3}, PacingCase{4, "ready", 1, 0},
                                           PacingCase{9, "ready", 1, 0},
                                           // a request that finds nothing ready still resets the counter
                                           PacingCase{4, "not-ready", 0, 0}));

TEST(GameManager, WithoutAnAdServiceTheCounterKeepsGrowing) {
    TestGame game;
    game.store().SetInt("timePlayer", 6);
    // This scene brings no ad service, so a counter of 6 leads to no request and is not reset.
    game.engine->LoadSceneFile(FixturePath("no-ad-service.json"), 3);
    game.Frames(5);
    EXPECT_EQ(game.controller()->adtimming, nullptr);
    EXPECT_EQ(game.store().GetInt("timePlayer", -1), 6);
}

TEST(Adtimming, ACopyArrivingWithALaterSceneRemovesItself) {
    TestGame game;
    game.Open(0);
    game.OpenFrameOnly(kPlaceholderLevel);
    game.Open(9);
    EXPECT_EQ(game.engine->FindAllWithTag("AdManager").size(), 1u);
    // The copies in the later scenes go before they set anything up, so the SDK is started once
    // and the banner loaded once.
    EXPECT_EQ(game.ads().initCount, 1);
    EXPECT_EQ(game.ads().bannerLoads, 1);
    EXPECT_TRUE(game.ads().bannerShown());
}

TEST(Adtimming, NothingReadyShowsNothingAndRaisesNoFlag) {
    TestGame game({{"ads.rewarded", "not-ready"}});
    game.OpenFrameOnly(kPlaceholderLevel);
    auto* ads = game.engine->FindFirst<Adtimming>();
    ads->ShowRewardedVideo();
    game.Seconds(5);
    EXPECT_FALSE(ads->inGameUIAdsShown);
    EXPECT_FALSE(ads->isRewardedAdFailed);
    // A video that is not ready shows only in the status text; neither flag goes up, so a caller
    // that watches the flags gets no answer.
    EXPECT_EQ(ads->lastStatus(), "rewardedVideo Ad not ready");
}

TEST(Adtimming, AFailedShowRaisesTheFailureFlag) {
    TestGame game({{"ads.rewarded", "fail"}});
    game.Open(0);  // no toolbar here to answer the flag
    auto* ads = game.engine->FindFirst<Adtimming>();
    ads->ShowRewardedVideo();
    // Gives the failure time to arrive as an event; it is read from the flag, not from the call.
    game.Frames(2);
    EXPECT_TRUE(ads->isRewardedAdFailed);
    EXPECT_FALSE(ads->inGameUIAdsShown);
}

}  // namespace
}  // namespace googly::test
