#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace googly {

constexpr int kClipRate = 44100;

// The game's short sounds, made in code: "click", "applause", "win", "wrong"
// and "locked". Mono, 16 bit at kClipRate; an unknown name gives no samples.
// (The music is rendered once, before the game ships, into an audio file.)
std::vector<int16_t> SynthClip(const std::string& name);
// The same clip played faster (pitch above 1) or slower.
std::vector<int16_t> Repitch(const std::vector<int16_t>& samples, float pitch);
// A mono 16-bit WAV file image of the samples.
std::vector<uint8_t> WavBytes(const std::vector<int16_t>& samples, int rate = kClipRate);

// What the sounds are made with.
float MidiHz(int note);
// 16-bit samples scaled so the loudest reaches `peak` (a share of full scale).
std::vector<int16_t> ToPcm(const std::vector<float>& b, float peak);

}  // namespace googly
