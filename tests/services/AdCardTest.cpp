// The shipped ad SDK's ads on screen: the card covers the game and keeps its
// input until it closes; the banner sits along the bottom of the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "game/services/AdCard.h"
#include "game/services/Adtimming.h"
#include "tests/support/TestGame.h"

namespace googly::test {
namespace {

constexpr int kLevel = 12;

// Matches any part of a command's text, so a check for "ends in 5 s" passes whatever wording
// surrounds it on the card.
bool Shows(const DrawList& list, const std::string& text) {
    return std::any_of(list.begin(), list.end(),
                       [&](const DrawCommand& c) { return c.text.find(text) != std::string::npos; });
}
// The whole text must be "X"; a substring search would also accept any other label containing that
// letter.
bool ShowsCloseButton(const DrawList& list) {
    return std::any_of(list.begin(), list.end(), [](const DrawCommand& c) { return c.text == "X"; });
}
// The overlay has to exist even with no ad on, since tests also call this to check that the game
// is uncovered.
bool Covering(const TestGame& g) { return g.engine->FindOverlay<AdCard>()->covering(); }
// Uses FindAny because the panel is looked up while hidden as well as while shown.
bool HintOpen(const TestGame& g) { return g.FindAny("SolutionPanel")->activeSelf(); }

// A press and release at a point of the canvas, as a finger would.
void TapAt(TestGame& g, Vec2 canvas) {
    // QueueInput takes screen points, while the card's positions are given in canvas units.
    Vec2 p = g.engine->CanvasToScreen(canvas);
    g.engine->QueueInput({RawInput::Kind::PointerDown, 0, p, {}});
    // Running a frame here lets the press be handled before the release is queued.
    g.Frames(1);
    g.engine->QueueInput({RawInput::Kind::PointerUp, 0, p, {}});
    g.Frames(2);
}
void TapClose(TestGame& g) { TapAt(g, AdCard::kCloseCentre); }

// What the SDK tells its listeners about clicks.
struct ClickListener : AdSdkListener {
    std::vector<std::string> clicks;
    void RewardedVideoAdClickedEvent(const std::string& scene) override { clicks.push_back("video " + scene); }
    void InterstitialAdClickedEvent(const std::string& scene) override { clicks.push_back("interstitial " + scene); }
};

TEST(AdCard, AVideoCoversTheGameAndCountsDown) {
    TestGame game({{"ads.video_seconds", "5"}});
    game.Open(kLevel);
    game.Run("tap VideoButton");
    ASSERT_TRUE(Covering(game));
    DrawList list = game.engine->BuildDrawList();
    EXPECT_TRUE(Shows(list, "Advertisement"));
    // The key is paid as the video starts, and the card says so.
    EXPECT_TRUE(Shows(list, "Reward granted"));
    EXPECT_TRUE(Shows(list, "ends in 5 s"));
    EXPECT_FALSE(ShowsCloseButton(list));
    // 5 s less the 2 s played leaves the 3 s checked next.
    game.Seconds(2);
    EXPECT_TRUE(Shows(game.engine->BuildDrawList(), "ends in 3 s"));
    // Taps meant for the toolbar land on the card.
    game.Run("tap HintButton; tap SkipButton");
    EXPECT_FALSE(HintOpen(game));
    EXPECT_EQ(game.engine->currentBuildIndex(), kLevel);
    // The count must still be the 4 reached when the video started. The default of -1 makes a
    // missing entry fail the check.
    EXPECT_EQ(game.store().GetInt("SolKeyNo", -1), 4);
    // With the 2 s above this makes at least 5.5 s, past the 5 s video.
    game.Seconds(3.5f);  // the video ends and closes itself
    EXPECT_FALSE(Covering(game));
    EXPECT_FALSE(Shows(game.engine->BuildDrawList(), "Reward granted"));
    game.Run("tap HintButton");
    EXPECT_TRUE(HintOpen(game));
}

TEST(AdCard, AVideoCannotBeClosedUntilItHasPlayed) {
    // Without auto-close the finished video stays up, which gives the test time to look at the
    // close button and use it.
    TestGame game({{"ads.auto_close", "false"}, {"ads.video_seconds", "2"}});
    game.Open(kLevel);
    game.Run("tap VideoButton");
    EXPECT_EQ(game.store().GetInt("SolKeyNo", -1), 4);
    TapClose(game);
    // Closing is tried both ways, by a tap where the button would be and by a direct call; neither
    // may end a video that is still playing.
    game.ads().Close();
    EXPECT_EQ(game.ads().showing(), LocalAdSdk::Showing::RewardedVideo);
    // Just over the 2 s length: the video has ended, but the card must still cover the game.
    game.Seconds(2.2f);
    ASSERT_TRUE(Covering(game));
    DrawList list = game.engine->BuildDrawList();
    EXPECT_TRUE(ShowsCloseButton(list));
    EXPECT_TRUE(Shows(list, "close it to play on"));
    TapClose(game);
    EXPECT_EQ(game.ads().showing(), LocalAdSdk::Showing::Nothing);
    EXPECT_TRUE(game.engine->FindFirst<Adtimming>()->inGameUIAdsShown);  // ended, rewarded, closed
    // Closing must not pay a second time: the count was already 4 when the video started.
    EXPECT_EQ(game.store().GetInt("SolKeyNo", -1), 4);
    game.Run("tap HintButton");
    EXPECT_TRUE(HintOpen(game));
}

TEST(AdCard, ATapOnTheAdSendsItsClickAndOpensTheAdvertiser) {
    struct Case {
        const char* what;
        bool video;
        const char* url;
        bool opens;
    };
    // The last row's URL must not be opened: its click is still reported to listeners, but the
    // list of opened pages stays empty.
    for (Case c : {Case{"video", true, "https://example.org/ad", true},
                   Case{"interstitial", false, "https://example.org/ad", true},
                   Case{"video", true, "file:///etc/passwd", false}}) {
        SCOPED_TRACE(std::string(c.what) + " " + c.url);
        // 30 s is far longer than the few frames run below, so the video is still playing when the
        // ad is tapped.
        TestGame game({{"ads.auto_close", "false"}, {"ads.video_seconds", "30"}, {"ads.click_url", c.url}});
        // Stored before the level opens, this value brings up an interstitial without a tap; the
        // video is started from its button instead.
        if (!c.video) game.store().SetInt("timePlayer", 4);
        game.Open(kLevel);
        std::vector<std::string> logged;
        const int sink = GlobalLog().AddSink([&](LogLevel, const std::string& l) { logged.push_back(l); });
        ClickListener listener;
        game.ads().Subscribe(&listener);
        if (c.video) game.Run("tap VideoButton");
        game.Frames(1);
        ASSERT_TRUE(Covering(game));

        TapAt(game, {0, -250});  // the shade around the card is no ad
        EXPECT_TRUE(listener.clicks.empty());
        // This tap comes after the shade has been checked, so the one click recorded can only be
        // its own.
        TapAt(game, {-100, 0});
        game.ads().Unsubscribe(&listener);
        GlobalLog().RemoveSink(sink);
        // Comparing whole lists also catches a click sent twice. The video row expects exactly one
        // entry, "video googly".
        EXPECT_EQ(listener.clicks, std::vector<std::string>{std::string(c.what) + " googly"});
        auto& web = static_cast<RecordingWeb&>(game.engine->web());
        EXPECT_EQ(web.opened, c.opens ? std::vector<std::string>{c.url} : std::vector<std::string>{});
        // The ad stays on; the ad service takes the click as its own.
        EXPECT_TRUE(Covering(game));
        const bool serviceLogged =
            std::find(logged.begin(), logged.end(), "kestrel-script: I got InterstitialAdClickedEvent: googly") !=
            logged.end();
        // The line searched for names the interstitial event, so a click on a video must not
        // produce it.
        EXPECT_EQ(serviceLogged, !c.video);
    }
}

TEST(AdCard, AnInterstitialWaitsForThePlayerWhenItDoesNotCloseItself) {
    TestGame game({{"ads.auto_close", "false"}, {"ads.interstitial_seconds", "1"}});
    game.store().SetInt("timePlayer", 4);
    game.Open(kLevel);
    game.Frames(1);
    ASSERT_EQ(game.ads().showing(), LocalAdSdk::Showing::Interstitial);
    // Three times the ad's 1 s length, so a card that closed itself would be gone by now.
    game.Seconds(3);
    EXPECT_TRUE(Covering(game));
    EXPECT_TRUE(Shows(game.engine->BuildDrawList(), "Advertisement"));
    game.Run("tap HintButton");
    EXPECT_FALSE(HintOpen(game));
    TapClose(game);
    EXPECT_FALSE(Covering(game));
    game.Run("tap HintButton");
    EXPECT_TRUE(HintOpen(game));
}

TEST(AdCard, PressesThatStraddleTheCardClickNothing) {
    TestGame game({{"ads.interstitial_seconds", "0.5"}});
    game.Open(kLevel);
    // Taken while the button is uncovered and used for both presses. Raw input is queued, rather
    // than a driver tap, so that the card can come or go between press and release.
    const Vec2 hint = game.driver.ScreenPointOf("HintButton");
    // Held on the hint button as the card comes up, released under the card.
    game.engine->QueueInput({RawInput::Kind::PointerDown, 0, hint, {}});
    game.Frames(1);
    // Shown by a direct call so that it arrives exactly while the pointer is held.
    game.engine->ads().ShowInterstitial();
    game.Frames(2);
    game.engine->QueueInput({RawInput::Kind::PointerUp, 0, hint, {}});
    game.Frames(2);
    EXPECT_FALSE(HintOpen(game));
    // Pressed on the card, released once it has gone.
    game.engine->QueueInput({RawInput::Kind::PointerDown, 1, hint, {}});
    // 1 s outlasts the 0.5 s ad, so the card closes itself with the pointer still down.
    game.Seconds(1);
    ASSERT_FALSE(Covering(game));
    game.engine->QueueInput({RawInput::Kind::PointerUp, 1, hint, {}});
    game.Frames(2);
    EXPECT_FALSE(HintOpen(game));
    // An ordinary tap must still open the hint, which proves that the two checks above did not
    // pass because of a dead button.
    game.Run("tap HintButton");
    EXPECT_TRUE(HintOpen(game));
}

TEST(AdBanner, SitsAlongTheBottomOfTheScreenOnceDisplayed) {
    // A 4:3, a square and a wide screen, each with a new game, because the canvas position of the
    // bottom edge is worked out from the screen size.
    for (Vec2 screen : {Vec2{800, 600}, Vec2{800, 800}, Vec2{1600, 600}}) {
        TestGame game;
        game.engine->SetScreenSize(screen);
        game.Open(kLevel);
        game.Frames(1);
        ASSERT_TRUE(game.ads().bannerShown());
        DrawList list = game.engine->BuildDrawList();
        auto it = std::find_if(list.begin(), list.end(),
                               [](const DrawCommand& c) { return c.text.find("Advertisement") != std::string::npos; });
        ASSERT_NE(it, list.end());
        const float bottom = game.engine->ScreenToCanvas({0, 0}).y;
        // Canvas y grows upwards, so half the height is taken off the centre to get the banner's
        // lower edge. It may miss the screen's edge by half a canvas unit.
        EXPECT_NEAR(it->centre.y - it->size.y / 2, bottom, 0.5f) << screen.x << "x" << screen.y;
        // It takes no taps: the game's own controls near the bottom still work.
        EXPECT_FALSE(Covering(game));
    }
}

TEST(AdBanner, NothingShowsWhenTheBannerFailsToLoad) {
    TestGame game({{"ads.banner", "not-ready"}});
    game.Open(kLevel);
    // The test above finds a loaded banner after one frame more than Open runs; this waits one
    // longer before deciding that none came.
    game.Frames(2);
    EXPECT_FALSE(Shows(game.engine->BuildDrawList(), "Advertisement"));
}

}  // namespace
}  // namespace googly::test
