// The sound as it leaves the real mixer (SDL_mixer on SDL's dummy or disk
// driver, read at its post-mix hook): what the game plays together never
// reaches full scale, the answers are heard with the music off, and the music
// keeps its level across its loop point.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <mutex>

#include "engine/Engine.h"
#include "engine/backends/sdl/ClipSynth.h"
#include "engine/backends/sdl/SdlAudio.h"
#include "engine/driver/InputDriver.h"
#include "engine/scene/SceneLoader.h"
#include "engine/store/PreferenceStore.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundManager.h"
#include "game/core/PrefKeys.h"
#include "tests/support/Loudness.h"
#include "tests/support/TestGame.h"
#include "tools/music/MusicSynth.h"

namespace googly::test {
namespace {

// What the mixer hands the sound card, kept as mono (the channels are alike).
class MixTap {
public:
    MixTap() { Mix_SetPostMix(&MixTap::Hear, this); }
    ~MixTap() { Mix_SetPostMix(nullptr, nullptr); }
    std::vector<int16_t> Take() {
        std::lock_guard<std::mutex> lock(m_);
        return std::move(heard_);
    }
    double Seconds() {
        std::lock_guard<std::mutex> lock(m_);
        return static_cast<double>(heard_.size()) / kClipRate;
    }

private:
    static void Hear(void* self, Uint8* stream, int len) {
        auto* t = static_cast<MixTap*>(self);
        std::lock_guard<std::mutex> lock(t->m_);
        const auto* s = reinterpret_cast<const int16_t*>(stream);
        for (int i = 0; i + 1 < len / 2; i += 2) t->heard_.push_back(s[i]);
    }
    std::mutex m_;
    std::vector<int16_t> heard_;
};

// The shipped game on the real mixer, its frames paced in real time so the
// mixer plays along as it would for a player.
struct MixedGame {
    explicit MixedGame(int isMusic) {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        EngineServices s;
        s.audio = MixerAudioDevice::Open(AssetsDir());
        engine = std::make_unique<Engine>(AssetsDir(), std::move(s));
        engine->store().SetInt(prefs::kIsMusic, isMusic);
        engine->store().SetInt(prefs::kIsSound, 1);
        driver = std::make_unique<InputDriver>(*engine);
        driver->afterFrame = [] { SDL_Delay(16); };
    }
    void Open(int buildIndex) {
        engine->LoadScene(buildIndex);
        driver->Frames(1);
    }
    std::unique_ptr<Engine> engine;
    std::unique_ptr<InputDriver> driver;
};

TEST(Mix, WinningLevelOneOverTheMusicNeverReachesFullScale) {
    MixedGame game(1);
    MixTap tap;
    game.Open(1);
    game.driver->Seconds(0.5f);
    game.driver->RunAll(game.engine->loader().InputWords(game.engine->sceneList()[1].file, "solve"));
    game.driver->Seconds(3.5f);  // the sting, the window and its applause to its end
    ASSERT_TRUE(game.engine->FindFirst<GameManager>()->wonThisScene());
    const std::vector<int16_t> heard = tap.Take();
    ASSERT_GT(heard.size(), static_cast<size_t>(3.5 * kClipRate)) << "the mixer ran in real time";
    const int peak = PeakOf(heard);
    EXPECT_GT(peak, 6000) << "music and applause were heard";
    EXPECT_LT(peak, 32767) << "a sample at full scale";
}

// Every sound a scene can play at once, each at its loudest, still leaves headroom.
TEST(Mix, AllTheGamesSoundsTogetherStayBelowFullScale) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<AudioDevice> mixer = MixerAudioDevice::Open(AssetsDir());  // the file clips need it open
    // The three scenes that carry the sound services: the splash, the menu and the level frame.
    for (const char* scene : {"splash", "MainMenu", "a level"}) {
        TestGame game;
        const int index = game.engine->BuildIndexOf(scene);
        game.Open(index >= 0 ? index : 12);
        double worst = 0;
        for (const Sound& s : game.engine->FindFirst<SoundManager>()->sounds)
            worst += PeakOf(ClipSamples(AssetsDir(), s.clip)) * s.volume;
        const AudioSource* music = game.engine->FindFirst<AudioManager>()->musicSource;
        ASSERT_NE(music, nullptr) << scene;
        worst += PeakOf(ClipSamples(AssetsDir(), music->clip)) * music->volume;
        EXPECT_LT(worst, 0.97 * 32767) << scene;
    }
}

TEST(Mix, AWrongAnswerAndALevelGridButtonAreHeardWithTheMusicOff) {
    struct Case {
        int level;  // 0: the menu
        const char* before;
        const char* words;
    };
    for (const Case& c : {Case{2, "", "tap YellowBall"}, Case{0, "tap LevelsButton; wait 0.6", "tap NextPageButton"}}) {
        SCOPED_TRACE(c.words);
        MixedGame game(0);
        MixTap tap;
        game.Open(c.level ? c.level : game.engine->BuildIndexOf("MainMenu"));
        game.driver->Run(c.before);
        game.driver->Seconds(0.3f);
        tap.Take();
        game.driver->Seconds(0.3f);
        EXPECT_LT(PeakOf(tap.Take()), 100) << "the music is off";
        game.driver->Run(c.words);
        game.driver->Seconds(0.4f);
        EXPECT_GT(PeakOf(tap.Take()), 1000) << c.words << " made no sound";
    }
}

// The mixer looping the music as the game does, run faster than real time on
// the disk driver: over two loop points, no stretch of more than 150 ms
// falls 10 dB below the music's own level.
TEST(Mix, TheMusicKeepsItsLevelAcrossTheLoopPoint) {
    SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
    SDL_setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    SDL_setenv("SDL_DISKAUDIODELAY", "0", 1);
    std::unique_ptr<AudioDevice> mixer = MixerAudioDevice::Open(AssetsDir());
    ASSERT_NE(dynamic_cast<MixerAudioDevice*>(mixer.get()), nullptr);
    AudioSource music;
    music.clip = "music";
    music.loop = true;
    music.volume = 0.5f;
    ASSERT_GE(mixer->Play(music), 0);
    MixTap tap;  // from here on the mixer plays nothing but the music
    for (int waited = 0; tap.Seconds() < 2 * kMusicSeconds + 1 && waited < 60000; waited += 5) SDL_Delay(5);
    std::vector<int16_t> heard = tap.Take();
    ASSERT_GE(heard.size(), static_cast<size_t>((2 * kMusicSeconds + 1) * kClipRate));
    const LoudnessTrack level = Loudness(heard, kClipRate);
    EXPECT_LE(level.LongestDipSeconds(10), 0.15) << "typical level " << level.TypicalDb() << " dBFS";
}

// The shipped file is the synthesis rendered: the same length to the sample
// (so the loop keeps its beat), the same loudness from moment to moment and
// the same waveform, give or take what the codec leaves out.
TEST(Mix, TheRenderedMusicIsTheSynthesisedOne) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<AudioDevice> mixer = MixerAudioDevice::Open(AssetsDir());
    const std::vector<int16_t> file = ClipSamples(AssetsDir(), "music"), made = SynthMusic();
    ASSERT_EQ(file.size(), made.size());
    EXPECT_EQ(made.size(), static_cast<size_t>(kMusicSeconds * kClipRate));
    const LoudnessTrack a = Loudness(file, kClipRate, 0.1, 0.05), b = Loudness(made, kClipRate, 0.1, 0.05);
    ASSERT_EQ(a.db.size(), b.db.size());
    for (size_t i = 0; i < a.db.size(); ++i) ASSERT_NEAR(a.db[i], b.db[i], 1.5) << "at " << i * a.hopSeconds << " s";
    double cross = 0, fa = 0, fb = 0;
    for (size_t i = 0; i < file.size(); ++i) {
        cross += static_cast<double>(file[i]) * made[i];
        fa += static_cast<double>(file[i]) * file[i];
        fb += static_cast<double>(made[i]) * made[i];
    }
    EXPECT_GT(cross / std::sqrt(fa * fb), 0.99);
    EXPECT_NEAR(PeakOf(file), PeakOf(made), 0.1 * PeakOf(made));
}

}  // namespace
}  // namespace googly::test
