#pragma once
#include <cstdint>
#include <vector>

namespace googly::test {

// Loudness of mono 16-bit sound as a listener meets it: RMS in dB below full
// scale over short windows, one every `hopSeconds`.
struct LoudnessTrack {
    std::vector<double> db;
    double hopSeconds = 0;
    // The level the sound mostly sits at (the median window).
    double TypicalDb() const;
    // The longest stretch, in seconds, spent more than `belowDb` under the typical level.
    double LongestDipSeconds(double belowDb) const;
};
LoudnessTrack Loudness(const std::vector<int16_t>& samples, int rate, double windowSeconds = 0.05,
                       double hopSeconds = 0.01);

// The largest sample's size (0 to 32768).
int PeakOf(const std::vector<int16_t>& samples);

}  // namespace googly::test
