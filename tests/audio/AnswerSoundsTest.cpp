// Every answer is heard: a soft "wrong" wherever a level turns an answer down
// (its wrong mark, a piece sent back, an order thrown away) and a sting the
// moment it is won; and every button of the level grid, locked ones too.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/Audio.h"
#include "game/core/PrefKeys.h"
#include "tests/menus/MenuGame.h"
#include "tests/support/TestGame.h"

namespace googly::test {
namespace {

// Plays levels and the menu through scripted input, then counts the clips that the silent audio
// device logged as audible. Heard counts one clip in that log, from a saved position if earlier
// sounds must be left out. The device's playCount also rises for muted plays, and the sound switch
// test rests on that difference. The cast holds only while the engine runs on a SilentAudioDevice.
const SilentAudioDevice& Device(Engine& e) { return static_cast<const SilentAudioDevice&>(e.audio()); }

// How often a clip was heard since `from` plays.
int Heard(Engine& e, const std::string& clip, size_t from = 0) {
    const auto& clips = Device(e).audibleClips;
    // The start is clamped to the log's size, so a position past the end counts nothing instead of
    // moving the iterator out of range.
    return static_cast<int>(
        std::count(clips.begin() + static_cast<long>(std::min(from, clips.size())), clips.end(), clip));
}

struct Rejection {
    int level;
    const char* words;
    int wrongs;  // "wrong" sounds the words make
    const char* why;
};

class WrongAnswers : public ::testing::TestWithParam<Rejection> {};

TEST_P(WrongAnswers, SoundOncePerRejection) {
    const Rejection& r = GetParam();
    TestGame game;
    game.Open(r.level);
    game.Frames(2);
    game.Run(r.words);
    // Runs on past the words, so a sound repeated on later frames would break the exact count.
    game.Seconds(0.3f);
    EXPECT_EQ(Heard(*game.engine, "wrong"), r.wrongs) << r.why;
    EXPECT_EQ(Heard(*game.engine, "win"), 0);
    EXPECT_FALSE(game.won());
}

// Level 2 appears in four cases, so the index is part of the test name to keep names unique.
INSTANTIATE_TEST_SUITE_P(
    Levels, WrongAnswers,
    ::testing::Values(Rejection{2, "tap YellowBall", 1, "the wrong mark comes up"},
                      Rejection{2, "tap YellowBall; tap OrangeBall", 2, "the mark moves onto the next wrong ball"},
                      Rejection{2, "tap YellowBall; wait 0.2; tap YellowBall", 1,
                                "the same ball again: the mark is already there"},
                      Rejection{3, "tap 6; tap OK", 1, "a wrong number"},
                      Rejection{19, "tap Violet; tap Red; tap White", 1, "a tap out of order throws the order away"},
                      Rejection{58, "drag Trophy by 60 0", 1, "a drop off the holder sends the trophy back"},
                      Rejection{35, "hold Up 0.5", 1, "the ball touches the bars and goes back"},
                      Rejection{2, "wait 1", 0, "no answer, no sound"}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level) + "Case" + std::to_string(info.index); });

TEST(WinSting, SoundsTheMomentTheLevelIsWonAndOnlyOnce) {
    TestGame game;
    game.Open(2);
    // One frame after the tap is enough for the sting to be the newest clip in the log.
    game.Run("tap RedBall; frames 1");
    EXPECT_EQ(Device(*game.engine).audibleClips.back(), "win");
    game.Seconds(1.5f);  // levels that keep raising the flag get no second sting
    EXPECT_EQ(Heard(*game.engine, "win"), 1);
    // The 1.5 seconds reach past the opening of the win window, which is why the applause is
    // counted here too.
    EXPECT_EQ(Heard(*game.engine, "applause"), 1);
    EXPECT_EQ(Heard(*game.engine, "wrong"), 0);
}

TEST(AnswerSounds, TheSoundSwitchSilencesThem) {
    for (const int isSound : {0, 1}) {
        TestGame game;
        game.store().SetInt(prefs::kIsSound, isSound);
        game.Open(2);
        const int plays = Device(*game.engine).playCount;
        // Stops one frame after the winning tap, before the applause, so just the wrong sound and
        // the sting add to playCount. With the switch at 0 the count still rises by 2 while
        // nothing is heard.
        game.Run("tap YellowBall; wait 0.2; tap RedBall; frames 1");
        EXPECT_EQ(Device(*game.engine).playCount, plays + 2) << "both go through the sound service";
        EXPECT_EQ(Heard(*game.engine, "wrong") + Heard(*game.engine, "win"), isSound ? 2 : 0);
    }
}

TEST(LevelGrid, EveryButtonIsHeardAndALockedLevelHasItsOwnSound) {
    MenuGame game;
    // Mark 5 leaves levels 1 to 4 open, so button 5 is the first locked one and button 4 the last
    // open one.
    game.store().SetInt(prefs::kLevelAt, 5);
    game.Open("MainMenu");
    game.Run("tap LevelsButton; wait 0.5");
    struct Tap {
        const char* words;
        const char* clip;
    };
    // The order matters: the second tap turns back to the page with buttons 4 and 5, and the open
    // level comes last because it leaves the menu.
    for (const Tap& t : {Tap{"tap NextPageButton", "click"}, Tap{"tap PrevPageButton", "click"},
                         Tap{"tap LevelButton5", "locked"}, Tap{"tap LevelButton4", "click"}}) {
        const size_t before = Device(*game.engine).audibleClips.size();
        game.Run(t.words);
        EXPECT_EQ(Heard(*game.engine, t.clip, before), 1) << t.words;
        // Exactly one new clip, so a locked button does not click as well.
        EXPECT_EQ(Device(*game.engine).audibleClips.size(), before + 1) << t.words;
    }
    game.Frames(1);
    EXPECT_EQ(game.engine->currentBuildIndex(), 4);
}

}  // namespace
}  // namespace googly::test
