#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace googly {

constexpr int kClipRate = 44100;

// The game's sounds, made in code so the game ships no audio files: "click",
// "applause" and "music" (a loop that joins up seamlessly). Mono, 16 bit at
// kClipRate; an unknown name gives no samples.
std::vector<int16_t> SynthClip(const std::string& name);
// The same clip played faster (pitch above 1) or slower.
std::vector<int16_t> Repitch(const std::vector<int16_t>& samples, float pitch);
// A mono 16-bit WAV file image of the samples.
std::vector<uint8_t> WavBytes(const std::vector<int16_t>& samples, int rate = kClipRate);

}  // namespace googly
