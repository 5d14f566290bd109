// The sound-effect and music services, kept alive across the scenes that carry them.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/scene/ScriptRegistry.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundManager.h"
#include "game/core/PrefKeys.h"
#include "tests/support/SceneFile.h"
#include "tests/support/TestGame.h"

namespace googly::test {
namespace {

// Opens scenes one after another and checks that the first sound and music services live on while
// the copies in later scenes remove themselves. The helpers look the services up afresh, and
// comparing the result with a pointer saved earlier shows whether the same one survived. On the
// device, playCount counts every play and audiblePlayCount only those not muted. Other tests cover
// lookup by name, the stored switches and the checks on a scene's sound table.
constexpr int kLevel = 12;

SilentAudioDevice& Device(const TestGame& g) { return static_cast<SilentAudioDevice&>(g.engine->audio()); }
// The result is dereferenced at once, so a scene that carries the service must have been opened
// first.
SoundManager& Sounds(const TestGame& g) { return *g.engine->FindFirst<SoundManager>(); }
AudioSource* Music(const TestGame& g) { return g.engine->FindFirst<AudioManager>()->musicSource; }

TEST(SoundServices, LaterCopiesRemoveThemselvesAndTheFirstPlaysOn) {
    TestGame game;
    game.Open(kLevel);
    SoundManager* first = &Sounds(game);
    AudioSource* music = Music(game);
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isPlaying());
    // Playing a source again gives it another channel, so an unchanged number later proves that
    // the music ran on without a restart.
    const int musicChannel = music->channel;
    game.Run("tap HintButton");  // a click that is still sounding as the scene changes
    AudioSource* click = first->sounds[0].source;
    game.Run("tap CloseSolutionButton; wait 0.3; tap RestartButton");
    EXPECT_TRUE(click->isPlaying());
    game.Frames(2);
    // Taken once the restart has settled, so that only plays caused by opening level 9 could
    // change it.
    const int playsBefore = Device(game).playCount;
    game.Open(9);
    EXPECT_EQ(Device(game).playCount, playsBefore);  // the copy's music never starts
    EXPECT_EQ(game.engine->AllComponents<SoundManager>().size(), 1u);
    EXPECT_EQ(game.engine->AllComponents<AudioManager>().size(), 1u);
    EXPECT_EQ(&Sounds(game), first);
    // More sources than table entries would mean that the table had been set up twice on the
    // surviving object.
    EXPECT_EQ(first->object()->GetAll<AudioSource>().size(), first->sounds.size());  // one source per named sound
    // The music was never restarted: same channel, still going.
    EXPECT_EQ(Music(game), music);
    EXPECT_EQ(music->channel, musicChannel);
    EXPECT_TRUE(music->isPlaying());
    int musicPlays = 0;
    // Looks through every source in the engine: a second music service left alive would bring the
    // count to 2.
    for (AudioSource* a : game.engine->AllComponents<AudioSource>())
        if (a->clip == "music") ++musicPlays;
    EXPECT_EQ(musicPlays, 1);
}

TEST(SoundServices, TheSplashsServicesServeEveryLevel) {
    TestGame game;
    game.Open(0);
    SoundManager* first = &Sounds(game);
    AudioManager* music = game.engine->FindFirst<AudioManager>();
    game.Open(kLevel);
    EXPECT_EQ(&Sounds(game), first);
    EXPECT_EQ(game.engine->FindFirst<AudioManager>(), music);
    EXPECT_EQ(game.engine->AllComponents<SoundManager>().size(), 1u);
    const int plays = Device(game).playCount;
    game.Run("tap HintButton");
    EXPECT_EQ(Device(game).playCount, plays + 1);
    // The source belongs to the splash's service, so the level's button reached the survivor and
    // not the copy that came with the level.
    EXPECT_TRUE(first->sounds[0].source->isPlaying());
}

// A level opened straight from the command line or the page's address.
TEST(SoundServices, TheSoundSwitchHoldsWithoutTheMenu) {
    for (const int switchedOn : {0, 1}) {
        TestGame game;
        game.store().SetInt(prefs::kIsSound, switchedOn);
        game.Open(kLevel);
        // Read after the level is open, so the start of the music is not part of the difference.
        const int audible = Device(game).audiblePlayCount;
        game.Run("tap HintButton");
        // The switch doubles as the expected number: 0 adds no audible play, 1 adds one.
        EXPECT_EQ(Device(game).audiblePlayCount, audible + switchedOn) << "sound switch " << switchedOn;
    }
}

TEST(SoundServices, PlayingASoundAgainRestartsItInsteadOfLayering) {
    TestGame game;
    game.Open(kLevel);
    AudioSource* click = Sounds(game).sounds[0].source;
    Sounds(game).Play("Buttons");
    const int firstChannel = click->channel;
    Sounds(game).Play("Buttons");
    // The old channel has stopped while the source still plays: the second Play moved to a new
    // channel and did not sound over the first.
    EXPECT_FALSE(Device(game).IsPlaying(firstChannel));
    EXPECT_TRUE(click->isPlaying());
}

TEST(SoundServices, UnknownOrWronglyCasedNamesDoNothing) {
    TestGame game;
    game.Open(kLevel);
    const int before = Device(game).playCount;
    // Names must match exactly: "buttons" differs from the real entry "Buttons" only in case, yet
    // it finds nothing. A miss must not throw either.
    for (const char* name : {"buttons", "Cheer", ""}) {
        Sounds(game).Play(name);
        Sounds(game).Mute(name);
        Sounds(game).UnMute(name);
    }
    EXPECT_EQ(Device(game).playCount, before);
    EXPECT_FALSE(Sounds(game).sounds[0].source->mute);
}

TEST(SoundServices, MutedClicksStaySilentInEveryLaterScene) {
    TestGame game;
    game.Open(kLevel);
    Sounds(game).Mute("Buttons");  // what the menu does when "isSound" is 0
    Sounds(game).Mute("Applause");
    const int audible = Device(game).audiblePlayCount, plays = Device(game).playCount;
    // The keys just suffice: a fresh game has three, the skip costs two and the hint takes the
    // last. Without that the solution panel would not open, and CloseSolutionButton below could
    // not be tapped.
    game.Run("tap RestartButton; frames 2; tap SkipButton; frames 2; tap HintButton");
    // The three taps happen in three scene loads, and each still reaches the sound service; muting
    // only keeps them from being heard.
    EXPECT_EQ(Device(game).playCount - plays, 3);
    EXPECT_EQ(Device(game).audiblePlayCount, audible);
    Sounds(game).UnMute("Buttons");
    game.Run("tap CloseSolutionButton");
    EXPECT_EQ(Device(game).audiblePlayCount, audible + 1);
}

struct MusicCase {
    int isMusic;  // -1: never written
    bool muted;
};
void PrintTo(const MusicCase& c, std::ostream* os) { *os << "isMusic " << c.isMusic; }

class MusicSwitch : public ::testing::TestWithParam<MusicCase> {};

TEST_P(MusicSwitch, MusicFollowsTheStoreWithinAFrame) {
    TestGame game;
    game.Open(kLevel);
    // For -1 nothing is written, so the case tests the default, which is music on.
    if (GetParam().isMusic >= 0) game.store().SetInt("isMusic", GetParam().isMusic);
    game.Frames(1);  // nothing but the music service reacts
    EXPECT_EQ(Music(game)->mute, GetParam().muted);
}

// Only 1 or a missing value means on. 2 and 7 mute the music, so the switch is not a plain test
// for nonzero.
INSTANTIATE_TEST_SUITE_P(Store, MusicSwitch,
                         ::testing::Values(MusicCase{-1, false}, MusicCase{1, false}, MusicCase{0, true},
                                           MusicCase{2, true}, MusicCase{7, true}));

TEST(MusicSwitch, TurnsBackOnWhenTheSwitchReturns) {
    TestGame game;
    game.store().SetInt("isMusic", 0);
    game.Open(kLevel);
    // A switch that is already off applies by the time Open returns; the change back below takes a
    // frame.
    EXPECT_TRUE(Music(game)->mute);
    game.store().SetInt("isMusic", 1);
    game.Frames(1);
    EXPECT_FALSE(Music(game)->mute);
}

TEST(SoundTable, SceneFilesAreCheckedAsTheyLoad) {
    struct Bad {
        const char* sound;
        const char* complaint;
    };
    // Each entry breaks one rule: volume 1.5, pitch 0, a clip that is a number, an unknown field,
    // and an entry that is no object. The last has no field to blame, so the message must give its
    // place, sounds[0].
    for (const Bad& b : {Bad{R"({ "name": "Buttons", "clip": "click", "volume": 1.5, "pitch": 1 })", "volume"},
                         Bad{R"({ "name": "Buttons", "clip": "click", "volume": 1, "pitch": 0 })", "pitch"},
                         Bad{R"({ "name": "Buttons", "clip": 3 })", "clip"},
                         Bad{R"({ "name": "Buttons", "loud": true })", "loud"}, Bad{R"("Buttons")", "sounds[0]"}}) {
        SceneFile scene(
            std::string(R"({ "objects": [ { "name": "S", "scripts": [ { "class": "SoundManager", "sounds": [ )") +
            b.sound + " ] } ] } ] }");
        TestGame game;
        try {
            game.OpenFixtureText(scene.path());
            // Reached only if the load did not throw, which is itself the failure.
            ADD_FAILURE() << "loaded " << b.sound;
        } catch (const SceneError& e) {
            EXPECT_NE(std::string(e.what()).find(b.complaint), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace googly::test
