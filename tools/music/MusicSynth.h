#pragma once
#include <cstdint>
#include <vector>

namespace googly {

// The loudest sample of the music, as a share of full scale.
constexpr float kMusicPeak = 0.6f;
constexpr double kMusicSeconds = 16.0;

// The background music: eight bars that loop without a seam. Mono, 16 bit at
// the clips' rate. Rendered once into assets/audio/music.ogg (render_music).
std::vector<int16_t> SynthMusic();

}  // namespace googly
