// The shipped ad SDK's ads on screen: the card covers the game and keeps its
// input until it closes; the banner sits along the bottom of the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/sdk/AdPresentation.h"
#include "game/services/Adtimming.h"
#include "tests/support/TestGame.h"

namespace googly::test {
namespace {

constexpr int kLevel = 12;

bool Shows(const DrawList& list, const std::string& text) {
    return std::any_of(list.begin(), list.end(), [&](const DrawCommand& c) { return c.text.find(text) != std::string::npos; });
}
bool HintOpen(const TestGame& g) { return g.FindAny("SolutionPanel")->activeSelf(); }

// A press and release on the card's close button, as a finger would.
void TapClose(TestGame& g) {
    Vec2 p = g.engine->CanvasToScreen(AdPresentation::kCloseCentre);
    g.engine->QueueInput({RawInput::Kind::PointerDown, 0, p, {}});
    g.Frames(1);
    g.engine->QueueInput({RawInput::Kind::PointerUp, 0, p, {}});
    g.Frames(2);
}

TEST(AdCard, AVideoCoversTheGameAndCountsDown) {
    TestGame game({{"ads.video_seconds", "5"}});
    game.Open(kLevel);
    game.Run("tap VideoButton");
    ASSERT_TRUE(game.engine->adPresentation().covering());
    DrawList list = game.engine->BuildDrawList();
    EXPECT_TRUE(Shows(list, "Advertisement"));
    EXPECT_TRUE(Shows(list, "Reward in 5 s"));
    game.Seconds(2);
    EXPECT_TRUE(Shows(game.engine->BuildDrawList(), "Reward in 3 s"));
    // Taps meant for the toolbar land on the card.
    game.Run("tap HintButton; tap SkipButton");
    EXPECT_FALSE(HintOpen(game));
    EXPECT_EQ(game.engine->currentBuildIndex(), kLevel);
    EXPECT_EQ(game.store().GetInt("SolKeyNo", -1), 4);
    game.Seconds(3.5f);  // the video ends and closes itself
    EXPECT_FALSE(game.engine->adPresentation().covering());
    EXPECT_FALSE(Shows(game.engine->BuildDrawList(), "Reward in"));
    game.Run("tap HintButton");
    EXPECT_TRUE(HintOpen(game));
}

TEST(AdCard, TheCloseButtonEndsTheAdAndGivesTheGameBack) {
    TestGame game({{"ads.video_seconds", "30"}});
    game.Open(kLevel);
    game.Run("tap VideoButton");
    ASSERT_TRUE(game.engine->adPresentation().covering());
    TapClose(game);
    EXPECT_EQ(game.ads().showing(), LocalAdSdk::Showing::Nothing);
    EXPECT_TRUE(game.engine->FindFirst<Adtimming>()->inGameUIAdsShown);  // the closed event
    game.Run("tap HintButton");
    EXPECT_TRUE(HintOpen(game));
}

TEST(AdCard, AnInterstitialWaitsForThePlayerWhenItDoesNotCloseItself) {
    TestGame game({{"ads.auto_close", "false"}, {"ads.interstitial_seconds", "1"}});
    game.store().SetInt("timePlayer", 4);
    game.Open(kLevel);
    game.Frames(1);
    ASSERT_EQ(game.ads().showing(), LocalAdSdk::Showing::Interstitial);
    game.Seconds(3);
    EXPECT_TRUE(game.engine->adPresentation().covering());
    EXPECT_TRUE(Shows(game.engine->BuildDrawList(), "Advertisement"));
    game.Run("tap HintButton");
    EXPECT_FALSE(HintOpen(game));
    TapClose(game);
    EXPECT_FALSE(game.engine->adPresentation().covering());
    game.Run("tap HintButton");
    EXPECT_TRUE(HintOpen(game));
}

TEST(AdCard, PressesThatStraddleTheCardClickNothing) {
    TestGame game({{"ads.interstitial_seconds", "0.5"}});
    game.Open(kLevel);
    const Vec2 hint = game.driver.ScreenPointOf("HintButton");
    // Held on the hint button as the card comes up, released under the card.
    game.engine->QueueInput({RawInput::Kind::PointerDown, 0, hint, {}});
    game.Frames(1);
    game.engine->ads().ShowInterstitial();
    game.Frames(2);
    game.engine->QueueInput({RawInput::Kind::PointerUp, 0, hint, {}});
    game.Frames(2);
    EXPECT_FALSE(HintOpen(game));
    // Pressed on the card, released once it has gone.
    game.engine->QueueInput({RawInput::Kind::PointerDown, 1, hint, {}});
    game.Seconds(1);
    ASSERT_FALSE(game.engine->adPresentation().covering());
    game.engine->QueueInput({RawInput::Kind::PointerUp, 1, hint, {}});
    game.Frames(2);
    EXPECT_FALSE(HintOpen(game));
    game.Run("tap HintButton");
    EXPECT_TRUE(HintOpen(game));
}

TEST(AdBanner, SitsAlongTheBottomOfTheScreenOnceDisplayed) {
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
        EXPECT_NEAR(it->centre.y - it->size.y / 2, bottom, 0.5f) << screen.x << "x" << screen.y;
        // It takes no taps: the game's own controls near the bottom still work.
        EXPECT_FALSE(game.engine->adPresentation().covering());
    }
}

TEST(AdBanner, NothingShowsWhenTheBannerFailsToLoad) {
    TestGame game({{"ads.banner", "not-ready"}});
    game.Open(kLevel);
    game.Frames(2);
    EXPECT_FALSE(Shows(game.engine->BuildDrawList(), "Advertisement"));
}

}  // namespace
}  // namespace googly::test
