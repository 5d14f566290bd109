// The level toolbar, pressed through the real input path.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "game/audio/SoundManager.h"
#include "game/core/InGameUI.h"
#include "game/services/Adtimming.h"
#include "tests/support/SceneFile.h"
#include "tests/support/TestGame.h"

namespace googly::test {
namespace {

// Presses the toolbar's buttons by name and checks the store, the scene, the panels and the ad SDK
// afterwards. Three stored numbers carry most results: SolKeyNo is the key balance, levelAt the
// unlock mark and timePlayer the presses counted towards an interstitial. Tests seed them before
// opening a scene and pass a negative default to GetInt to tell "not stored" from 0. Video rewards
// travel by flags: a press marks the toolbar's request, the ad service raises inGameUIAdsShown or
// isRewardedAdFailed, and the toolbar then pays a key or opens a panel and lowers its mark.
constexpr int kLevel = 12;  // posed by the frame with no puzzle

bool PanelOpen(const TestGame& g, const char* name) {
    SceneObject* p = g.FindAny(name);
    // Both must hold: the object is active and its animator has been told to show it. The animator
    // is not asked when the object is inactive.
    return p->activeSelf() && p->Get<Animator>()->GetBool("isSolution");
}
std::string KeyLabel(const TestGame& g) { return g.FindAny("SolutionKeys")->Get<TextLabel>()->text; }
Adtimming& Ads(const TestGame& g) { return *g.engine->FindFirst<Adtimming>(); }
// Looked up on every call, so no reference is carried over a scene change.
InGameUI& Toolbar(const TestGame& g) { return *g.engine->FindFirst<InGameUI>(); }
// A case's words as a test name.
std::string CaseName(std::string words) {
    // GoogleTest accepts only letters, digits and underscores in these names, so "tap HintButton"
    // becomes "tap_HintButton". The cast is needed because isalnum is undefined for negative char
    // values.
    for (char& ch : words)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return words;
}

struct KeyCase {
    const char* what;
    int keys;
    const char* words;
    // The balance in the store, which may be negative; the label is checked separately.
    int keysAfter;
    int sceneAfter;
    const char* openPanel;  // nullptr: none open
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.what; }

class KeyEconomy : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyEconomy, SpendsOnlyWhatTheBalanceAllows) {
    const KeyCase& c = GetParam();
    TestGame game;
    game.store().SetInt("SolKeyNo", c.keys);
    game.OpenFrameOnly(kLevel);
    game.Run(c.words);
    game.Frames(2);
    // The default -99 lies outside the tested balances, so a missing value cannot pass for the
    // stored -2.
    EXPECT_EQ(game.store().GetInt("SolKeyNo", -99), c.keysAfter);
    EXPECT_EQ(game.engine->currentBuildIndex(), c.sceneAfter);
    // The label and panels are checked only if the level is still open; after a skip they would be
    // those of the next scene.
    if (c.sceneAfter == kLevel) {
        // The label stops at zero: a stored -2 must read "0".
        EXPECT_EQ(KeyLabel(game), std::to_string(std::max(0, c.keysAfter)));
        // All three panels are looked at, so a wrong one opening beside the right one fails too.
        // With no openPanel each is expected shut.
        for (const char* panel : {"SolutionPanel", "NoKeysPanel", "NoAdsPanel"})
            EXPECT_EQ(PanelOpen(game, panel), c.openPanel && std::string(panel) == c.openPanel) << panel;
    }
    // Spending never wins the level or counts towards an interstitial; only a
    // paid skip opens the level it leads to.
    const bool skipped = c.sceneAfter == kLevel + 1;
    // A paid skip from level 12 stores 14, which opens level 13. In the other cases the default -1
    // shows that nothing was written.
    EXPECT_EQ(game.store().GetInt("levelAt", -1), skipped ? kLevel + 2 : -1);
    EXPECT_FALSE(game.won());
    EXPECT_FALSE(game.store().Has("timePlayer"));
}

// A hint costs one key and a skip two. With 2 keys, a hint leaves 1, and the skip then opens the
// no-keys panel without taking it. A hint already paid for opens again even at balance 0. The
// waits of 0.3 seconds let a panel close, since the buttons below cannot be tapped while it covers
// them.
INSTANTIATE_TEST_SUITE_P(
    Toolbar, KeyEconomy,
    ::testing::Values(
        KeyCase{"hint costs one key", 3, "tap HintButton", 2, kLevel, "SolutionPanel"},
        KeyCase{"the last key buys the hint", 1, "tap HintButton", 0, kLevel, "SolutionPanel"},
        KeyCase{"a paid hint reopens free", 1, "tap HintButton; tap CloseSolutionButton; wait 0.3; tap HintButton", 0,
                kLevel, "SolutionPanel"},
        KeyCase{"one key cannot skip", 1, "tap SkipButton", 1, kLevel, "NoKeysPanel"},
        KeyCase{"no keys, no hint", 0, "tap HintButton", 0, kLevel, "NoKeysPanel"},
        KeyCase{"a paid hint leaves one key, too few to skip", 2,
                "tap HintButton; tap CloseSolutionButton; wait 0.3; tap SkipButton", 1, kLevel, "NoKeysPanel"},
        KeyCase{"close shuts the no-keys panel", 0, "tap HintButton; tap CloseNoKeysButton; wait 0.3", 0, kLevel,
                nullptr},
        KeyCase{"two keys skip", 2, "tap SkipButton", 0, kLevel + 1, nullptr},
        KeyCase{"skip keeps the rest", 5, "tap SkipButton", 3, kLevel + 1, nullptr},
        // A damaged store never lets the balance sink further.
        KeyCase{"negative balance buys nothing", -2, "tap HintButton; tap CloseNoKeysButton; wait 0.3; tap SkipButton",
                -2, kLevel, "NoKeysPanel"}),
    [](const auto& info) { return CaseName(info.param.what); });

TEST(InGameUI, ANegativeStoredBalanceShowsAsZero) {
    TestGame game;
    game.store().SetInt("SolKeyNo", -2);
    game.OpenFrameOnly(kLevel);
    EXPECT_EQ(KeyLabel(game), "0");
}

TEST(InGameUI, FirstRunShowsThreeKeys) {
    TestGame game;
    game.OpenFrameOnly(kLevel);
    EXPECT_EQ(KeyLabel(game), "3");
    // The three starting keys are a default for reading only; showing them must not write the
    // balance.
    EXPECT_FALSE(game.store().Has("SolKeyNo"));
}

TEST(InGameUI, TheHintIsPaidAgainAfterTheSceneReloads) {
    TestGame game;
    game.OpenFrameOnly(kLevel);
    // Two hints in one visit cost a single key, 3 to 2. The restart below loads the scene anew,
    // which forgets the payment, so the next hint brings 2 down to 1.
    game.Run("tap HintButton; tap CloseSolutionButton; wait 0.3; tap HintButton; tap CloseSolutionButton; wait 0.3");
    EXPECT_EQ(game.store().GetInt("SolKeyNo", -1), 2);
    game.Run("tap RestartButton; frames 2; tap HintButton");
    EXPECT_EQ(game.store().GetInt("SolKeyNo", -1), 1);
    EXPECT_TRUE(PanelOpen(game, "SolutionPanel"));
}

TEST(InGameUI, TheSolutionPanelShowsTheLevelsOwnSolution) {
    TestGame game;
    // Opens the real level, not just the frame, because the text comes from the level's own
    // puzzle.
    game.Open(9);
    game.Run("tap HintButton");
    EXPECT_EQ(game.Find("SolutionText")->Get<TextLabel>()->text,
              "There is a wicket at each end of the pitch: 3 + 3 = 6.");
}

TEST(InGameUI, AnOpenPanelKeepsTapsOffThePuzzle) {
    TestGame game;
    game.Open(9);
    game.Run("tap HintButton");
    // The driver refuses to tap a button that is covered, so this throws before any input is sent.
    EXPECT_THROW(game.Run("tap Plus"), DriverError);
    // A finger there presses the panel's shade, not the button beneath.
    const Vec2 plus = game.driver.ScreenPointOf("Plus");
    // Raw events get round the driver's refusal: down and up at the same point make a press,
    // wherever it lands.
    game.engine->QueueInput({RawInput::Kind::PointerDown, 0, plus, {}});
    game.engine->QueueInput({RawInput::Kind::PointerUp, 0, plus, {}});
    game.Frames(2);
    EXPECT_EQ(game.FindAny("Count")->Get<TextLabel>()->text, "0");
    // The same button works once the panel is shut, so the 0 above was the panel's doing.
    game.Run("tap CloseSolutionButton; wait 0.3; tap Plus");
    EXPECT_EQ(game.FindAny("Count")->Get<TextLabel>()->text, "1");
}

// Restart and Next count towards the interstitial; Skip and Back do not.
struct CounterCase {
    const char* words;
    // Every case starts from 1, so 2 means counted and 1 means not.
    int counterAfter;
    const char* sceneAfter;
};
void PrintTo(const CounterCase& c, std::ostream* os) { *os << c.words; }

class PlayCounter : public ::testing::TestWithParam<CounterCase> {};

TEST_P(PlayCounter, CountsRestartAndNextOnly) {
    const CounterCase& c = GetParam();
    // With nothing ready and a counter of 2 at most, no interstitial or reset to 0 can blur the
    // result.
    TestGame game({{"ads.interstitial", "not-ready"}});
    game.store().SetInt("timePlayer", 1);
    game.Open(9);
    game.Run(c.words);
    game.Frames(2);
    EXPECT_EQ(game.store().GetInt("timePlayer", -1), c.counterAfter);
    EXPECT_EQ(game.engine->currentSceneName(), c.sceneAfter);
}

// Next exists only in the win window, so its case first solves level 9 with six presses and OK,
// then waits 1.5 seconds for the window.
INSTANTIATE_TEST_SUITE_P(Toolbar, PlayCounter,
                         ::testing::Values(CounterCase{"tap RestartButton", 2, "level9"},
                                           CounterCase{"tap Plus x6; tap OK; wait 1.5; tap NextButton", 2, "level10"},
                                           CounterCase{"tap SkipButton", 1, "level10"},
                                           CounterCase{"tap BackButton", 1, "MainMenu"}));

TEST(InGameUI, FourthCountedPressBringsTheInterstitial) {
    TestGame game;
    // Starts as if two presses were counted. The first restart makes 3, which is not yet over the
    // limit; the second makes 4, which shows the ad and resets the counter to 0.
    game.store().SetInt("timePlayer", 2);
    game.OpenFrameOnly(kLevel);
    game.Run("tap RestartButton; frames 2");
    EXPECT_EQ(game.ads().interstitialsShown, 0);
    EXPECT_EQ(game.store().GetInt("timePlayer", -1), 3);
    game.Run("tap RestartButton; frames 2");
    EXPECT_EQ(game.ads().interstitialsShown, 1);
    EXPECT_EQ(game.store().GetInt("timePlayer", -1), 0);
}

// A paid skip opens the next level in the grid, as a win would, and never
// closes one that is already open.
struct SkipUnlockCase {
    std::optional<int> levelAt;  // none: never stored
    int levelAtAfter;
};

class SkipUnlock : public ::testing::TestWithParam<SkipUnlockCase> {};

TEST_P(SkipUnlock, TheSkippedToLevelStaysOpenInTheGrid) {
    TestGame game;
    if (GetParam().levelAt) game.store().SetInt("levelAt", *GetParam().levelAt);
    // The skip from 11 leads to level 12, which is open in the grid only if the mark is at least
    // 13.
    game.Open(11);
    game.Run("tap SkipButton; frames 2");
    ASSERT_EQ(game.engine->currentBuildIndex(), 12);
    // The result is the higher of the old mark and 13: 12 rises to 13, 30 stays.
    EXPECT_EQ(game.store().GetInt("levelAt", 0), GetParam().levelAtAfter);
    // Back in the menu, the grid leads to it again.
    game.Run("tap BackButton; frames 2; tap LevelsButton; wait 0.5; tap LevelButton12; frames 2");
    // Reached through the grid's own button, so the stored mark is shown to unlock the level and
    // not just to hold the right number.
    EXPECT_EQ(game.engine->currentBuildIndex(), 12);
}

INSTANTIATE_TEST_SUITE_P(Toolbar, SkipUnlock,
                         ::testing::Values(SkipUnlockCase{std::nullopt, 13},  // reached level 11 some other way
                                           SkipUnlockCase{12, 13},            // levels 1..11 open
                                           SkipUnlockCase{13, 13},            // level 12 already open
                                           SkipUnlockCase{30, 30}));          // far ahead: stays

TEST(InGameUI, NextOnTheLastLevelLeadsToWhatFollowsInTheList) {
    TestGame game;
    // Taken from MainMenu's place in the list, so the test needs no fixed number of levels, only
    // that the menu comes right after the last one.
    const int last = game.engine->BuildIndexOf("MainMenu") - 1;
    game.Open(last);
    // Raises the win flag directly, so the test does not depend on how that level is solved.
    game.controller()->isGameComplete = true;
    game.Run("wait 1.5; tap NextButton; frames 2");
    EXPECT_EQ(game.engine->currentSceneName(), "MainMenu");
}

TEST(InGameUI, NextLeadsToTheFollowingLevel) {
    TestGame game;
    game.OpenFrameOnly(kLevel);
    game.controller()->isGameComplete = true;
    game.Run("wait 1.5; tap NextButton; frames 2");
    EXPECT_EQ(game.engine->currentBuildIndex(), kLevel + 1);
    // The store began without a counter, so this one press on Next gives 1.
    EXPECT_EQ(game.store().GetInt("timePlayer", -1), 1);
}

// The win window stays open until the player leaves, and its shade leaves the
// toolbar within reach: each way out works while it is open.
struct WayOutCase {
    const char* words;
    int sceneAfter;  // -1: the menu
};
void PrintTo(const WayOutCase& c, std::ostream* os) { *os << c.words; }

class WinWindowWayOut : public ::testing::TestWithParam<WayOutCase> {};

TEST_P(WinWindowWayOut, LeavesWhileTheWindowIsOpen) {
    TestGame game;
    game.Open(9);
    game.Run("tap Plus x6; tap OK; wait 3");
    // These asserts stop the test if the window is not open; otherwise the way out would be tried
    // in an ordinary, unsolved level.
    ASSERT_TRUE(game.won());
    ASSERT_TRUE(game.Find("WinWindow")->Get<Animator>()->GetBool("isGameWin"));
    game.Run(GetParam().words);
    game.Frames(2);
    const int after = GetParam().sceneAfter;
    // The menu's index is looked up, because -1 in the table only stands for it.
    EXPECT_EQ(game.engine->currentBuildIndex(), after < 0 ? game.engine->BuildIndexOf("MainMenu") : after);
}

INSTANTIATE_TEST_SUITE_P(Toolbar, WinWindowWayOut,
                         ::testing::Values(WayOutCase{"tap NextButton", 10}, WayOutCase{"tap RestartButton", 9},
                                           WayOutCase{"click RestartButton", 9}, WayOutCase{"tap BackButton", -1}));

// Once the level is won, the win window's Next is the free way on: the paid
// help is dimmed and takes no tap, wherever the balance stands.
class WinWindowPaidHelp : public ::testing::TestWithParam<const char*> {};

TEST_P(WinWindowPaidHelp, DoesNothing) {
    TestGame game;
    // Five keys would pay for a hint or a skip, so a refusal cannot come from an empty balance.
    game.store().SetInt("SolKeyNo", 5);
    game.Open(9);
    game.Run("tap Plus x6; tap OK; wait 3");
    ASSERT_TRUE(game.Find("WinWindow")->Get<Animator>()->GetBool("isGameWin"));
    for (const char* name : {"HintButton", "SkipButton", "VideoButton"})
        EXPECT_FALSE(game.FindAny(name)->Get<Button>()->interactable) << name;
    auto& device = static_cast<SilentAudioDevice&>(game.engine->audio());
    // Counted after the sting and the applause, so any further play must come from the dimmed
    // button.
    const int clicks = device.playCount;
    // A copy of the whole store catches any write at all, not just a change in the keys.
    const auto saved = game.store().All();

    game.Run(GetParam());
    game.Seconds(4);  // a video, had one started, would have paid by now
    EXPECT_EQ(game.engine->currentBuildIndex(), 9);
    EXPECT_EQ(game.store().All(), saved);
    EXPECT_EQ(KeyLabel(game), "5");
    for (const char* panel : {"SolutionPanel", "NoKeysPanel", "NoAdsPanel"})
        EXPECT_FALSE(PanelOpen(game, panel)) << panel;
    EXPECT_EQ(game.ads().videosShown, 0);
    // A dimmed button must not even click.
    EXPECT_EQ(device.playCount, clicks);
    // Next still leads on for nothing.
    game.Run("tap NextButton; frames 2");
    EXPECT_EQ(game.engine->currentBuildIndex(), 10);
    // Next is free: the balance is still the 5 it started with.
    EXPECT_EQ(game.store().GetInt("SolKeyNo", -1), 5);
}

INSTANTIATE_TEST_SUITE_P(Toolbar, WinWindowPaidHelp,
                         ::testing::Values("tap HintButton", "tap SkipButton", "tap VideoButton", "click SkipButton"),
                         [](const auto& info) { return CaseName(info.param); });

TEST(InGameUI, EveryButtonClicks) {
    TestGame game({{"ads.rewarded", "not-ready"}});
    // With no keys, Hint and Skip both open the no-keys panel, so the level stays open and all the
    // buttons can be tried in one run.
    game.store().SetInt("SolKeyNo", 0);
    game.OpenFrameOnly(kLevel);
    auto& device = static_cast<SilentAudioDevice&>(game.engine->audio());
    const int before = device.playCount;
    game.Run("tap HintButton; tap CloseNoKeysButton; wait 0.3; tap SkipButton; tap CloseNoKeysButton; wait 0.3");
    game.Run("tap VideoButton; tap RestartButton; frames 2; tap BackButton; frames 2");
    // Seven taps, seven plays: Hint, Close, Skip, Close, Video, Restart and Back.
    EXPECT_EQ(device.playCount - before, 7);
    EXPECT_EQ(device.lastClip, "click");
}

// Rewarded videos and the reward flag protocol, from the toolbar's side.

TEST(RewardFromToolbar, OneVideoPaysOneKey) {
    TestGame game;
    game.OpenFrameOnly(kLevel);
    game.Run("tap VideoButton");
    // Paid while the video is still running, on top of the three starting keys: 3 + 1 = 4.
    EXPECT_EQ(game.store().GetInt("SolKeyNo", -1), 4);
    EXPECT_EQ(KeyLabel(game), "4");
    game.Seconds(4);  // ended, rewarded and closed arrive after the grant
    EXPECT_EQ(game.ads().showing(), LocalAdSdk::Showing::Nothing);
    EXPECT_EQ(game.store().GetInt("SolKeyNo", -1), 4);
    // The late events leave the shared flag up; the next press lowers it before asking.
    EXPECT_TRUE(Ads(game).inGameUIAdsShown);
    // The request was lowered with the payment, so the flag left up above cannot pay a second
    // time.
    EXPECT_FALSE(Toolbar(game).isRewardButtonClicked);
}

TEST(RewardFromToolbar, AllFourEventsBeforeOneFramePayOneKey) {
    // A video of no length sends all its events before the toolbar's next frame, so several events
    // must still add up to one key.
    TestGame game({{"ads.video_seconds", "0"}});
    game.OpenFrameOnly(kLevel);
    game.Run("tap VideoButton; frames 10");
    EXPECT_EQ(game.ads().videosShown, 1);
    EXPECT_EQ(game.store().GetInt("SolKeyNo", -1), 4);
    // Here nothing arrives after the payment, so the flag the toolbar lowered stays down.
    EXPECT_FALSE(Ads(game).inGameUIAdsShown);
}

TEST(RewardFromToolbar, ALeftoverFlagDoesNotPayForAVideoThatNeverShows) {
    TestGame game({{"ads.rewarded", "not-ready"}});
    game.OpenFrameOnly(kLevel);
    Ads(game).inGameUIAdsShown = true;  // left over from an earlier video's late events
    game.Frames(10);
    // The toolbar pays only if its own request stands as well; the shared flag alone is not
    // enough.
    EXPECT_EQ(game.store().GetInt("SolKeyNo", -1), -1);  // nobody here asked
    // The press lowers the leftover flag before it asks, so the request finds nothing to be paid
    // for.
    game.Run("tap VideoButton; wait 1");
    EXPECT_EQ(game.store().GetInt("SolKeyNo", -1), -1);
    // A video that does show is still paid.
    game.engine->settings().Set("ads.rewarded", "ready");
    game.Run("tap VideoButton; wait 1");
    // Two presses but one video shown, so one key: 3 + 1 = 4.
    EXPECT_EQ(game.store().GetInt("SolKeyNo", -1), 4);
}

TEST(RewardFromToolbar, NothingReadyLeavesTheRequestStanding) {
    TestGame game({{"ads.rewarded", "not-ready"}});
    game.OpenFrameOnly(kLevel);
    game.Run("tap VideoButton; wait 1");
    // The request is lowered by a payment or a failure, and a video that is not ready brings
    // neither. That is also why the no-ads panel stays shut.
    EXPECT_TRUE(Toolbar(game).isRewardButtonClicked);
    EXPECT_FALSE(PanelOpen(game, "NoAdsPanel"));
    EXPECT_EQ(game.ads().videosShown, 0);
    EXPECT_FALSE(game.store().Has("SolKeyNo"));
}

TEST(RewardFromToolbar, AFailedShowOpensTheNoAdsPanelOnce) {
    TestGame game({{"ads.rewarded", "fail"}});
    game.OpenFrameOnly(kLevel);
    game.Run("tap VideoButton");
    EXPECT_TRUE(PanelOpen(game, "NoAdsPanel"));
    // The toolbar lowers the failure flag as it opens the panel. If it stayed up, the panel could
    // come back after the close below.
    EXPECT_FALSE(Ads(game).isRewardedAdFailed);
    game.Run("tap CloseNoAdsButton; wait 0.5");
    EXPECT_FALSE(PanelOpen(game, "NoAdsPanel"));
    EXPECT_FALSE(game.store().Has("SolKeyNo"));
}

TEST(RewardFromToolbar, AFailureThisLevelNeverAskedForOpensNothing) {
    TestGame game({{"ads.rewarded", "fail"}});
    game.OpenFrameOnly(kLevel);
    // Goes straight to the SDK, past the toolbar, so the toolbar has no request of its own.
    game.engine->ads().ShowRewardedVideo();  // stands for a request made before this level
    game.Frames(3);
    EXPECT_FALSE(PanelOpen(game, "NoAdsPanel"));
    // The flag is taken down even though no panel opens, so it cannot be mistaken for the answer
    // to the next request.
    EXPECT_FALSE(Ads(game).isRewardedAdFailed);
    // A request of its own is still answered.
    game.Run("tap VideoButton; wait 0.3");
    EXPECT_TRUE(PanelOpen(game, "NoAdsPanel"));
}

TEST(RewardFromToolbar, WithoutAnAdServiceTheVideoButtonOnlyClicks) {
    // A scene with just the video button, a click sound and the toolbar. It has no ad service,
    // panels or level controller, so the toolbar must cope without them.
    SceneFile scene(R"({
      "objects": [
        { "name": "Canvas", "rect": { "size": [800, 600] }, "canvas": {}, "children": [
          { "name": "VideoButton", "rect": { "size": [80, 80] }, "image": "icon_video",
            "button": { "onClick": "InGameUI.ads" } } ] },
        { "name": "SoundService", "scripts": [ { "class": "SoundManager",
          "sounds": [ { "name": "Buttons", "clip": "click", "volume": 1, "pitch": 1 } ] } ] },
        { "name": "InGameUI", "scripts": [ { "class": "InGameUI" } ] } ] })");
    TestGame game;
    game.OpenFixtureText(scene.path(), 5);
    auto& device = static_cast<SilentAudioDevice&>(game.engine->audio());
    game.Run("tap VideoButton; frames 5");
    EXPECT_EQ(device.playCount, 1);
    // No request is marked, since no service is there to answer it and it would stand for good.
    EXPECT_FALSE(Toolbar(game).isRewardButtonClicked);
    EXPECT_EQ(game.ads().videosShown, 0);
}

}  // namespace
}  // namespace googly::test
