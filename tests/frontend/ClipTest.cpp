#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/Engine.h"
#include "engine/backends/sdl/ClipSynth.h"
#include "engine/backends/sdl/SdlAudio.h"
#include "tools/music/MusicSynth.h"

namespace googly {
namespace {

struct ClipCase {
    const char* name;
    float minSeconds, maxSeconds;
};
void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }

class Clips : public ::testing::TestWithParam<ClipCase> {};

TEST_P(Clips, AreMadeInCodeAtTheirLengthAndAreNotSilent) {
    const auto s = SynthClip(GetParam().name);
    const float seconds = static_cast<float>(s.size()) / kClipRate;
    EXPECT_GE(seconds, GetParam().minSeconds);
    EXPECT_LE(seconds, GetParam().maxSeconds);
    // Quiet clips, to leave the mix its headroom, but not silent ones.
    int peak = 0;
    for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_GT(peak, 1000);
    EXPECT_EQ(SynthClip(GetParam().name), s) << "the same sound every run";
}

INSTANTIATE_TEST_SUITE_P(Game, Clips,
                         ::testing::Values(ClipCase{"click", 0.02f, 0.2f}, ClipCase{"applause", 1.8f, 2.2f},
                                           ClipCase{"win", 0.3f, 0.8f}, ClipCase{"wrong", 0.15f, 0.4f},
                                           ClipCase{"locked", 0.05f, 0.2f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Clips, TheMusicLoopJoinsWithoutAClick) {
    const auto s = SynthMusic();
    // The step across the seam is no bigger than steps inside the loop.
    int worst = 0;
    for (size_t i = 1; i < s.size(); ++i) worst = std::max(worst, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), worst);
    EXPECT_LT(std::abs(s.front() - s.back()), 3000);
}

TEST(Clips, AnUnknownNameHasNoSound) { EXPECT_TRUE(SynthClip("trumpet").empty()); }

TEST(Clips, WavBytesAreAWavSdlReads) {
    const auto s = SynthClip("click");
    const auto wav = WavBytes(Repitch(s, 2.0f));
    SDL_AudioSpec format;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    ASSERT_NE(SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1, &format, &buf, &len),
              nullptr)
        << SDL_GetError();
    EXPECT_EQ(format.freq, kClipRate);
    EXPECT_EQ(format.channels, 1);
    EXPECT_EQ(len, (s.size() / 2) * 2);  // twice the pitch, half the samples
    SDL_FreeWAV(buf);
}

// The mixer on SDL's dummy driver: sources start, stop and report as the
// engine expects, and a channel reused by another sound is not the old one's.
TEST(Mixer, HandlesBelongToOneSoundEach) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<AudioDevice> d = MixerAudioDevice::Open(GOOGLY_ASSETS_DIR);
    ASSERT_NE(dynamic_cast<MixerAudioDevice*>(d.get()), nullptr);
    AudioSource music, click;
    music.clip = "music";
    music.loop = true;
    click.clip = "click";
    const int m = d->Play(music);
    ASSERT_GE(m, 0);
    EXPECT_TRUE(d->IsPlaying(m));
    d->Stop(m);
    EXPECT_FALSE(d->IsPlaying(m));
    const int c = d->Play(click);
    ASSERT_GE(c, 0);
    EXPECT_NE(c, m);
    d->Stop(m);  // stopping the old sound again leaves the new one alone
    EXPECT_TRUE(d->IsPlaying(c));
    click.mute = true;
    d->Update(c, click);
    EXPECT_TRUE(d->IsPlaying(c)) << "muted, not stopped";

    // Neither made in code nor a file of the game's; nor a name that could reach outside its folder.
    for (const char* name : {"trumpet", "../audio/music", "/etc/passwd", "Music"}) {
        AudioSource unknown;
        unknown.clip = name;
        EXPECT_EQ(d->Play(unknown), -1) << name;
    }
}

}  // namespace
}  // namespace googly
