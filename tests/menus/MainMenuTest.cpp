// The main menu through its buttons: Play, panels, switches, keys and links.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/store/PreferenceStore.h"
#include "game/audio/AudioManager.h"
#include "game/menus/MainMenu.h"
#include "tests/menus/MenuGame.h"

namespace googly::test {
namespace {

// Looks the menu up afresh at each call, because a scene change replaces it. The result is
// dereferenced unchecked, so call this only while the main menu is loaded.
MainMenu& Menu(MenuGame& g) { return *g.engine->FindFirst<MainMenu>(); }
// Reads the animator's switch, which tells where the panel is meant to be; PanelPos tells where it
// has got to, so positions are compared only after a wait.
bool Out(MenuGame& g, const std::string& panel) { return g.FindAny(panel)->Get<Animator>()->GetBool("isSlide"); }
Vec2 PanelPos(MenuGame& g, const std::string& panel) {
    return g.FindAny(panel)->Get<RectTransform>()->anchoredPosition();
}

// Nothing is stored beforehand, so every value here is a default: three keys, both switches on and
// only level 1 open. The reward can already be claimed after the single frame that Open runs.
TEST(MainMenu, FirstRunShowsThreeKeysSwitchesOnLevelOneOnlyAndTheRewardOpen) {
    MenuGame game;
    game.Open("MainMenu");
    EXPECT_EQ(game.Text("SolHintText"), "3");
    EXPECT_TRUE(Menu(game).isMusicOn);
    EXPECT_TRUE(Menu(game).isSoundOn);
    EXPECT_FALSE(game.ImageShown("MusicOff"));
    EXPECT_FALSE(game.ImageShown("SoundOff"));
    EXPECT_TRUE(game.ButtonOf("LevelButton1")->interactable);
    EXPECT_FALSE(game.ButtonOf("LevelButton2")->interactable);
    EXPECT_EQ(game.Text("TimeLabel"), "CLAIM REWARD");
    EXPECT_TRUE(game.ImageShown("RewardMarker"));
    game.Run("tap PlayButton");
    EXPECT_EQ(game.engine->currentBuildIndex(), 1);
}

// 70 is the last level and 0 and 71 lie just outside the range, so the rows pin both ends. Each
// row builds its own game, so no stored level carries over to the next.
TEST(MainMenu, PlayResumesTheLevelEnteredLast) {
    struct Case {
        int stored;
        int opens;
    };
    // Anything that is not a level (a damaged store) starts at level 1 rather than leaving Play dead.
    for (Case c : {Case{12, 12}, Case{70, 70}, Case{0, 1}, Case{71, 1}, Case{-3, 1}}) {
        MenuGame game;
        game.store().SetInt("LevelPlaying", c.stored);
        game.Open("MainMenu");
        game.Run("tap PlayButton");
        EXPECT_EQ(game.engine->currentBuildIndex(), c.opens) << c.stored;
    }
}

// A settled open panel sits at x 0. The settings panel is put away to the right, past 400, and the
// daily reward panel to the left, past -400, hence the opposite signs in the position checks.
TEST(MainMenu, PanelsToggleOnTheirOwnAndSlide) {
    MenuGame game;
    game.Open("MainMenu");
    game.Run("tap SettingsButton; wait 0.5");
    EXPECT_TRUE(Out(game, "SettingsPanel"));
    EXPECT_NEAR(PanelPos(game, "SettingsPanel").x, 0, 0.01);
    game.Run("tap SettingsButton; wait 0.5");
    EXPECT_FALSE(Out(game, "SettingsPanel"));
    EXPECT_GT(PanelPos(game, "SettingsPanel").x, 400);

    // Opening one panel closes no other.
    game.Run("tap SettingsButton; tap LevelsButton; wait 0.5");
    EXPECT_TRUE(Menu(game).isSettings);
    EXPECT_TRUE(Menu(game).isLevel);
    EXPECT_TRUE(Out(game, "SettingsPanel"));
    EXPECT_TRUE(Out(game, "LevelsPanel"));
    game.Run("tap CloseLevelsButton; wait 0.5; tap DailyRewardButton; wait 0.5");
    EXPECT_FALSE(Menu(game).isLevel);
    EXPECT_TRUE(Menu(game).isDailyReward);
    EXPECT_TRUE(Menu(game).isSettings);
    game.Run("tap CloseDailyRewardButton; wait 0.5");
    EXPECT_FALSE(Menu(game).isDailyReward);
    EXPECT_LT(PanelPos(game, "DailyRewardPanel").x, -400);
}

TEST(MainMenu, SoundOffSilencesItsOwnClickAndEveryLaterOneAcrossScenes) {
    MenuGame game;
    game.Open("MainMenu");
    game.Run("tap SettingsButton; wait 0.5");
    ASSERT_GT(game.audio().audiblePlayCount, 0);
    // The tap on SettingsButton has already clicked audibly, so this count is above zero and
    // serves as the baseline. It must stay the same through every tap until sound is switched on
    // again, including the tap that switches it off.
    const int audible = game.audio().audiblePlayCount;
    game.Run("tap SoundButton");
    EXPECT_EQ(game.store().GetInt("isSound", -1), 0);
    EXPECT_TRUE(game.ImageShown("SoundOff"));
    // These taps take the muted switch through the menu, a level, a restart of that level and
    // back, so a scene that forgot the setting would raise the audible count.
    game.Run("tap MusicByButton; tap SettingsButton; wait 0.5; tap PlayButton; wait 0.2");
    ASSERT_EQ(game.engine->currentBuildIndex(), 1);
    game.Run("tap RestartButton; wait 0.2; tap BackButton; wait 0.2");
    ASSERT_EQ(game.scene(), "MainMenu");
    EXPECT_GT(game.audio().playCount, audible);  // the clicks were played, muted
    EXPECT_EQ(game.audio().audiblePlayCount, audible);

    // The menu restores the switch from the store; switching on clicks.
    EXPECT_FALSE(game.engine->FindFirst<MainMenu>()->isSoundOn);
    game.Run("tap SettingsButton; wait 0.5; tap SoundButton");
    EXPECT_EQ(game.store().GetInt("isSound", -1), 1);
    EXPECT_FALSE(game.ImageShown("SoundOff"));
    // The tap on SettingsButton was still muted, so the one extra audible click is that of
    // SoundButton itself, played after the switch took effect.
    EXPECT_EQ(game.audio().audiblePlayCount, audible + 1);
}

// Starting at the splash brings in the music object that outlives scene changes. The pointer taken
// here is used again after a visit to a level, which is valid only because that object is kept.
TEST(MainMenu, MusicSwitchMutesTheKeptAliveMusicAndIsRestoredNextVisit) {
    MenuGame game;
    game.Open("splash");
    game.Seconds(1.2f);
    ASSERT_EQ(game.scene(), "MainMenu");
    AudioSource* music = game.engine->FindFirst<AudioManager>()->musicSource;
    ASSERT_NE(music, nullptr);
    EXPECT_FALSE(music->mute);
    game.Run("tap SettingsButton; wait 0.5; tap MusicButton");
    // The fallback of -1 is neither on nor off, so a switch that was never written cannot pass for
    // a stored 0.
    EXPECT_EQ(game.store().GetInt("isMusic", -1), 0);
    EXPECT_TRUE(music->mute);
    EXPECT_TRUE(game.ImageShown("MusicOff"));
    game.Run("tap SettingsButton; wait 0.5; tap PlayButton; wait 0.2; tap BackButton; wait 0.2");
    ASSERT_EQ(game.scene(), "MainMenu");
    EXPECT_FALSE(Menu(game).isMusicOn);
    EXPECT_TRUE(game.ImageShown("MusicOff"));
    EXPECT_TRUE(music->mute);
    game.Run("tap SettingsButton; wait 0.5; tap MusicButton");
    EXPECT_EQ(game.store().GetInt("isMusic", -1), 1);
    EXPECT_FALSE(music->mute);
}

// The first run's three keys plus one make 4. The wait covers the whole video and all its events,
// so a payment made on more than one of them would show as 5 or higher.
TEST(MainMenu, AWatchedVideoPaysExactlyOneKeyShownNextFrame) {
    MenuGame game;
    game.Open("MainMenu");
    game.Run("tap MenuVideoButton");
    game.Seconds(6);  // the shipped video runs a few seconds and fires all its events
    EXPECT_EQ(game.store().GetInt("SolKeyNo", 0), 4);
    EXPECT_EQ(game.Text("SolHintText"), "4");
    EXPECT_FALSE(Menu(game).isRewardButtonClicked);

    // The first video's later events must not pay for a second one that never shows.
    game.engine->settings().Set("ads.rewarded", "not-ready");
    game.Run("tap MenuVideoButton");
    game.Seconds(6);
    EXPECT_EQ(game.store().GetInt("SolKeyNo", 0), 4);
    EXPECT_EQ(game.Text("SolHintText"), "4");
}

// Waits as long as the paying test does, so a late payment would be seen. Has tells an untouched
// store from one where the default of 3 was written back.
TEST(MainMenu, AVideoThatCannotShowPaysNothing) {
    for (const char* mode : {"not-ready", "fail"}) {
        MenuGame game(SettingList{{"ads.rewarded", mode}});
        game.Open("MainMenu");
        game.Run("tap MenuVideoButton");
        game.Seconds(6);
        EXPECT_FALSE(game.store().Has("SolKeyNo")) << mode;
        EXPECT_EQ(game.Text("SolHintText"), "3") << mode;
    }
}

TEST(MainMenu, AVideoThatFailsIsSaidAtOnceHereAndNotInTheNextLevel) {
    MenuGame game(SettingList{{"ads.rewarded", "fail"}});
    game.Open("MainMenu");
    game.Run("tap MenuVideoButton; wait 0.3");
    // FindAny also returns inactive objects, so the panel can be looked up whether it is open or
    // closed.
    EXPECT_TRUE(game.FindAny("NoAdsPanel")->activeSelf());
    EXPECT_EQ(game.Text("NoAdsTitle"), "No video right now");
    game.Run("tap CloseNoAdsButton; wait 0.3");
    EXPECT_FALSE(game.FindAny("NoAdsPanel")->activeSelf());

    // Entering a level must not bring the old failure up again, and the -1 shows that no balance
    // was stored on the way.
    game.Run("tap PlayButton; wait 0.3");
    ASSERT_EQ(game.engine->currentBuildIndex(), 1);
    EXPECT_FALSE(game.FindAny("NoAdsPanel")->activeSelf());
    EXPECT_EQ(game.store().GetInt("SolKeyNo", -1), -1);
}

TEST(MainMenu, LinkButtonsOpenTheirSettingsPages) {
    struct Case {
        const char* button;
        const char* setting;
    };
    for (Case c : {Case{"MusicByButton", "links.music_credit"}, Case{"GameByButton", "links.channel"},
                   Case{"PrivacyButton", "links.privacy_policy"}, Case{"RateUsButton", "links.store_page"},
                   Case{"BrisklowButton", "links.brisklow"}}) {
        // Each address contains its button's name, so a button wired to another button's setting
        // would open nothing or the wrong page. A new game for each row keeps the list of opened
        // pages at one.
        MenuGame game(SettingList{{c.setting, "https://example.org/" + std::string(c.button)}});
        game.Open("MainMenu");
        game.Run("tap SettingsButton; wait 0.5");
        game.Run(std::string("tap ") + c.button);
        ASSERT_EQ(game.web().opened.size(), 1u) << c.button;
        EXPECT_EQ(game.web().opened[0], "https://example.org/" + std::string(c.button));
    }
}

// The rows cover other schemes, an empty setting, a scheme with no host, a bare path, and web
// addresses containing a space or a quote. Each must leave the list of opened pages empty.
TEST(MainMenu, OnlyWebAddressesAreOpened) {
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "", "https://", "https://a.org/x y",
                            "/usr/bin/xterm", "http://a.org/\"; rm -rf ~"}) {
        MenuGame game(SettingList{{"links.privacy_policy", url}});
        game.Open("MainMenu");
        game.Run("tap SettingsButton; wait 0.5; tap PrivacyButton");
        EXPECT_TRUE(game.web().opened.empty()) << url;
    }
}

}  // namespace
}  // namespace googly::test
