// The crowd cheers when the win window rises, unless the sound switch is off.
#include <gtest/gtest.h>

#include "engine/scene/SceneLoader.h"
#include "engine/store/PreferenceStore.h"
#include "tests/menus/MenuGame.h"

namespace googly::test {
namespace {

TEST(Applause, TheWinWindowCheersAsItOpensAndTheSoundSwitchMutesIt) {
    for (bool soundOn : {true, false}) {
        SCOPED_TRACE(soundOn ? "sound on" : "sound off");
        MenuGame game;
        game.store().SetInt("isSound", soundOn ? 1 : 0);
        game.Open("MainMenu");  // where the switch reaches the kept-alive sounds
        game.Run("tap PlayButton; wait 0.2");
        ASSERT_EQ(game.engine->currentBuildIndex(), 1);
        const int plays = game.audio().playCount, audible = game.audio().audiblePlayCount;
        game.driver.RunAll(game.engine->loader().InputWords(game.engine->sceneList()[1].file, "solve"));
        game.Seconds(0.9f);  // the tick mark is up (with its sting); the window is not
        EXPECT_EQ(game.audio().lastClip, "win");
        game.Seconds(0.6f);
        EXPECT_EQ(game.audio().lastClip, "applause");
        EXPECT_EQ(game.audio().playCount, plays + 2);
        EXPECT_EQ(game.audio().audiblePlayCount, audible + (soundOn ? 2 : 0));
        // The window stays up; the cheer is not repeated.
        game.Seconds(3);
        EXPECT_EQ(game.audio().playCount, plays + 2);
    }
}

}  // namespace
}  // namespace googly::test
