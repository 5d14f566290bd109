/*
 * Makes the short sounds as float waveforms and turns them into 16-bit samples. SynthClip finds a
 * generator by name, runs it and passes the buffer to ToPcm, which scales it to the table's peak,
 * so only relative levels matter inside a generator. Repitch and WavBytes then work on finished
 * samples, the first resampling them and the second wrapping them in a WAV header. Nothing is kept
 * between calls, and the noise comes from fixed seeds, so repeated calls give the same samples.
 */
#include "engine/backends/sdl/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/core/Math.h"

namespace googly {

namespace {

using Buffer = std::vector<float>;

// A dry wooden tick: a fast-decaying tone with a breath of noise at its front.
Buffer Click() {
    Buffer b(static_cast<size_t>(kClipRate * 0.06f));
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> noise(-1, 1);
    for (size_t i = 0; i < b.size(); ++i) {
        float t = static_cast<float>(i) / kClipRate;
        // Each partial has its own decay time: the 1750 Hz tone falls to about 37% after 8 ms, the
        // 3100 Hz one after 4 ms, so the sound darkens as it fades.
        float tone = std::sin(2 * kPi * 1750 * t) * std::exp(-t / 0.008f) +
                     0.5f * std::sin(2 * kPi * 3100 * t) * std::exp(-t / 0.004f);
        float n = noise(rng) * std::exp(-t / 0.0015f) * 0.6f;
        b[i] = tone + n;
    }
    return b;
}

// A crowd clapping: many claps of band-limited noise at random moments,
// swelling in and dying away.
Buffer Applause() {
    const size_t n = static_cast<size_t>(kClipRate * 2.0f);
    Buffer b(n, 0.0f);
    std::mt19937 rng(1877);
    std::uniform_real_distribution<float> u(0, 1);
    std::uniform_real_distribution<float> noise(-1, 1);
    const int claps = 150;
    for (int c = 0; c < claps; ++c) {
        // Starts fall within the first 1.95 s, which leaves room for a whole 0.05 s burst before
        // the buffer ends.
        size_t start = static_cast<size_t>(u(rng) * (n - kClipRate * 0.05f));
        float loud = 0.4f + 0.6f * u(rng);
        float decay = 0.008f + 0.01f * u(rng);
        float lp = 0, lp2 = 0;
        const float bright = 0.25f + 0.35f * u(rng);
        for (size_t i = 0; i < static_cast<size_t>(kClipRate * 0.05f) && start + i < n; ++i) {
            float t = static_cast<float>(i) / kClipRate;
            float x = noise(rng);
            // Two one-pole low-pass filters run on the same noise, and their difference keeps the
            // band between them. The random `bright` (0.25 to 0.6) moves the upper edge, so the
            // claps differ in colour.
            lp += bright * (x - lp);
            lp2 += 0.05f * (x - lp2);
            b[start + i] += (lp - lp2) * loud * std::exp(-t / decay);
        }
    }
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kClipRate;
        // Full level is reached at 0.15 s and held until 1.3 s, where (2 - t) / 0.7 drops below 1
        // and the fade to the end begins.
        float env = std::min(1.0f, t / 0.15f) * std::min(1.0f, (2.0f - t) / 0.7f);
        b[i] *= std::max(0.0f, env);
    }
    return b;
}

// A soft "no": two low, rounded tones falling a fourth, over in a quarter second.
Buffer Wrong() {
    Buffer b(static_cast<size_t>(kClipRate * 0.26f), 0.0f);
    const struct { float at, hz; } tones[] = {{0.0f, 311.1f}, {0.1f, 233.1f}};
    for (auto [at, hz] : tones) {
        const size_t start = static_cast<size_t>(at * kClipRate);
        for (size_t i = start; i < b.size(); ++i) {
            float t = static_cast<float>(i - start) / kClipRate;
            // The 8 ms ramp starts each tone from zero, which avoids a click at its onset.
            float env = std::min(1.0f, t / 0.008f) * std::exp(-t / 0.05f);
            // Added rather than assigned, because the first tone is still ringing when the second
            // enters at 0.1 s.
            b[i] += (std::sin(2 * kPi * hz * t) + 0.2f * std::sin(4 * kPi * hz * t)) * env;
        }
    }
    return b;
}

// The moment of the win: a quick rising arpeggio of bells (C E G C).
Buffer Win() {
    Buffer b(static_cast<size_t>(kClipRate * 0.6f), 0.0f);
    int k = 0;
    for (int note : {72, 76, 79, 84}) {
        const float hz = MidiHz(note);
        // The notes enter at 0, 0.065, 0.13 and 0.195 s, and each rings on to the end of the
        // buffer under the later ones.
        const size_t start = static_cast<size_t>(0.065f * k++ * kClipRate);
        for (size_t i = start; i < b.size(); ++i) {
            float t = static_cast<float>(i - start) / kClipRate;
            float env = std::min(1.0f, t / 0.004f) * std::exp(-t / 0.12f);
            // The partial at 2.76 times the pitch is not a whole multiple, which gives the
            // metallic strike; its extra decay removes it well before the note itself.
            b[i] +=
                (std::sin(2 * kPi * hz * t) + 0.3f * std::sin(2 * kPi * 2.76f * hz * t) * std::exp(-t / 0.03f)) * env;
        }
    }
    return b;
}

// A locked door: a short dull knock with no ring to it.
Buffer Locked() {
    Buffer b(static_cast<size_t>(kClipRate * 0.1f));
    for (size_t i = 0; i < b.size(); ++i) {
        float t = static_cast<float>(i) / kClipRate;
        // The phase is 220t - 600t², so the pitch heard is its slope, 220 - 1200t: it slides from
        // 220 Hz to 100 Hz at the end of the 0.1 s.
        b[i] = std::sin(2 * kPi * (220 - 600 * t) * t) * std::min(1.0f, t / 0.002f) * std::exp(-t / 0.02f);
    }
    return b;
}

// Each clip's peak is part of the mix's headroom: every sound of the game at
// once, at the volumes the scenes give them, stays below full scale.
struct CodeClip {
    const char* name;
    Buffer (*make)();
    float peak;
};
const CodeClip kCodeClips[] = {
    {"click", Click, 0.175f}, {"applause", Applause, 0.24f}, {"win", Win, 0.12f},
    {"wrong", Wrong, 0.08f},  {"locked", Locked, 0.06f},
};

}  // namespace

// Note 69 is 440 Hz and 12 notes double it, so 72 gives about 523.3 Hz. The float divisor matters:
// whole-number division would lose the steps inside an octave.
float MidiHz(int note) { return 440.0f * std::pow(2.0f, (note - 69) / 12.0f); }

std::vector<int16_t> ToPcm(const std::vector<float>& b, float peak) {
    float m = 0;
    for (float v : b) m = std::max(m, std::fabs(v));
    // A silent buffer gets gain 0 instead of a division by zero. With a peak of 0.175 the loudest
    // sample lands near 5734; peaks up to 1 fit the 16-bit range.
    const float g = m > 0 ? peak / m : 0;
    std::vector<int16_t> out(b.size());
    for (size_t i = 0; i < b.size(); ++i) out[i] = static_cast<int16_t>(std::lround(b[i] * g * 32767.0f));
    return out;
}

// The clip is rendered anew on each call, so a caller that needs it often should keep the result.
std::vector<int16_t> SynthClip(const std::string& name) {
    for (const CodeClip& c : kCodeClips)
        if (name == c.name) return ToPcm(c.make(), c.peak);
    return {};
}

std::vector<int16_t> Repitch(const std::vector<int16_t>& s, float pitch) {
    if (s.empty() || pitch <= 0 || std::fabs(pitch - 1) < 1e-3f) return s;
    // Pitch 2 halves the sample count and pitch 0.5 doubles it; even a tiny clip keeps one sample.
    const size_t n = std::max<size_t>(1, static_cast<size_t>(s.size() / pitch));
    std::vector<int16_t> out(n);
    for (size_t i = 0; i < n; ++i) {
        double at = i * static_cast<double>(pitch);
        size_t k = static_cast<size_t>(at);
        double f = at - k;
        // Linear interpolation between neighbours: at pitch 1.5, output 1 reads position 1.5,
        // halfway between samples 1 and 2. Both indices are clamped to the last sample, since k +
        // 1 can run past it.
        double a = s[std::min(k, s.size() - 1)], b = s[std::min(k + 1, s.size() - 1)];
        out[i] = static_cast<int16_t>(std::lround(a + (b - a) * f));
    }
    return out;
}

std::vector<uint8_t> WavBytes(const std::vector<int16_t>& samples, int rate) {
    std::vector<uint8_t> w;
    // Bytes are pushed lowest first, the order WAV needs, whatever the byte order of the machine.
    auto u32 = [&w](uint32_t v) {
        for (int i = 0; i < 4; ++i) w.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&w](uint16_t v) {
        w.push_back(static_cast<uint8_t>(v));
        w.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto tag = [&w](const char* t) {
        for (int i = 0; i < 4; ++i) w.push_back(static_cast<uint8_t>(t[i]));
    };
    const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    w.reserve(44 + bytes);
    tag("RIFF");
    // The RIFF size leaves out its own 8 bytes of tag and length: the 44-byte header minus 8 is
    // 36, plus the samples.
    u32(36 + bytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per sample frame, then bits per sample; all three follow from
    // mono 16-bit and must change together.
    u32(static_cast<uint32_t>(rate * 2));
    u16(2);
    u16(16);
    tag("data");
    u32(bytes);
    for (int16_t s : samples) u16(static_cast<uint16_t>(s));
    return w;
}

}  // namespace googly
