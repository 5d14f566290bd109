#include "tools/music/MusicSynth.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/backends/sdl/ClipSynth.h"
#include "engine/core/Math.h"

namespace googly {

namespace {

using Buffer = std::vector<float>;
constexpr auto Midi = MidiHz;

// Adds a sample into a looping buffer, so tails that pass the end wrap to the start.
void Add(Buffer& b, size_t at, float v) { b[at % b.size()] += v; }

// A plucked string (Karplus-Strong), for the strummed chords.
void Pluck(Buffer& b, double startSec, int note, float loud, std::mt19937& rng) {
    const int period = std::max(2, static_cast<int>(std::lround(kClipRate / Midi(note))));
    std::uniform_real_distribution<float> noise(-1, 1);
    std::vector<float> ring(period);
    for (float& v : ring) v = noise(rng);
    const size_t start = static_cast<size_t>(startSec * kClipRate);
    const size_t len = static_cast<size_t>(kClipRate * 0.6);
    for (size_t i = 0; i < len; ++i) {
        size_t k = i % period;
        float v = ring[k];
        ring[k] = 0.5f * (v + ring[(k + 1) % period]) * 0.994f;
        Add(b, start + i, v * loud);
    }
}

// A soft whistle-like lead with a touch of vibrato.
void Lead(Buffer& b, double startSec, double lengthSec, int note, float loud) {
    const float f = Midi(note);
    const size_t start = static_cast<size_t>(startSec * kClipRate);
    const size_t len = static_cast<size_t>((lengthSec + 0.25) * kClipRate);
    float phase = 0;
    for (size_t i = 0; i < len; ++i) {
        float t = static_cast<float>(i) / kClipRate;
        float vib = 1 + 0.004f * std::sin(2 * kPi * 5.5f * t) * std::min(1.0f, t / 0.3f);
        phase += 2 * kPi * f * vib / kClipRate;
        float env = std::min(1.0f, t / 0.02f);
        if (t > lengthSec) env *= std::exp(-(t - static_cast<float>(lengthSec)) / 0.06f);
        env *= 0.75f + 0.25f * std::exp(-t / 0.2f);
        float v = std::sin(phase) + 0.25f * std::sin(2 * phase) + 0.1f * std::sin(3 * phase);
        Add(b, start + i, v * env * loud);
    }
}

// A round bass note that dies away like a plucked double bass.
void Bass(Buffer& b, double startSec, int note, float loud) {
    const float f = Midi(note);
    const size_t start = static_cast<size_t>(startSec * kClipRate);
    const size_t len = static_cast<size_t>(0.5 * kClipRate);
    for (size_t i = 0; i < len; ++i) {
        float t = static_cast<float>(i) / kClipRate;
        float env = std::min(1.0f, t / 0.005f) * std::exp(-t / 0.18f);
        float v = std::sin(2 * kPi * f * t) + 0.3f * std::sin(4 * kPi * f * t);
        Add(b, start + i, v * env * loud);
    }
}

// Bat on ball: a short knock to mark each bar.
void Knock(Buffer& b, double startSec, float loud) {
    const size_t start = static_cast<size_t>(startSec * kClipRate);
    for (size_t i = 0; i < static_cast<size_t>(0.08 * kClipRate); ++i) {
        float t = static_cast<float>(i) / kClipRate;
        float v = std::sin(2 * kPi * (900 - 3000 * t) * t) * std::exp(-t / 0.012f);
        Add(b, start + i, v * loud);
    }
}

// Eight bars at 120 beats a minute: 16 seconds, in C major, oom-pah under a
// sunny tune (I V vi IV, I V IV I).
Buffer Music() {
    const double beat = 0.5;
    Buffer b(static_cast<size_t>(16.0 * kClipRate), 0.0f);
    std::mt19937 rng(1744);
    const int roots[8] = {48, 43, 45, 41, 48, 43, 41, 48};  // C G A F C G F C
    const int chords[8][3] = {{60, 64, 67}, {59, 62, 67}, {60, 64, 69}, {60, 65, 69},
                              {60, 64, 67}, {59, 62, 67}, {60, 65, 69}, {60, 64, 67}};
    // Melody: (note, beats); 0 is a rest.
    const std::pair<int, double> tune[] = {
        {76, 1},   {79, 1},   {81, 1},   {79, 1},             // C
        {74, 1},   {79, 1},   {83, 2},                        // G
        {84, 1},   {83, 1},   {81, 1},   {76, 1},             // Am
        {77, 1},   {81, 1},   {84, 2},                        // F
        {76, 0.5}, {77, 0.5}, {79, 1},   {84, 1},   {88, 1},  // C
        {86, 1},   {83, 1},   {79, 1},   {74, 1},             // G
        {84, 1},   {81, 1},   {77, 1},   {81, 1},             // F
        {79, 1},   {76, 1},   {72, 1.5}, {79, 0.5},           // C, and a pickup into the top of the loop
    };
    for (int bar = 0; bar < 8; ++bar) {
        const double t0 = bar * 4 * beat;
        Bass(b, t0, roots[bar], 0.5f);
        Bass(b, t0 + 2 * beat, roots[bar] + 7, 0.4f);
        for (int off : {1, 3})
            for (int k = 0; k < 3; ++k) Pluck(b, t0 + off * beat + k * 0.012, chords[bar][k], 0.16f, rng);
        Knock(b, t0, 0.18f);
    }
    double t = 0;
    for (auto [note, beats] : tune) {
        if (note) Lead(b, t, beats * beat * 0.85, note, 0.22f);
        t += beats * beat;
    }
    return b;
}

}  // namespace

std::vector<int16_t> SynthMusic() { return ToPcm(Music(), kMusicPeak); }

}  // namespace googly
