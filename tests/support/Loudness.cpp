/*
 * Measures sound by sliding a window over the samples and turning each window's RMS into decibels.
 * The median and the longest dip are then worked out from that list alone, with the hop turning
 * window counts back into seconds.
 */
#include "tests/support/Loudness.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace googly::test {

LoudnessTrack Loudness(const std::vector<int16_t>& s, int rate, double windowSeconds, double hopSeconds) {
    LoudnessTrack t;
    t.hopSeconds = hopSeconds;
    const size_t win = static_cast<size_t>(windowSeconds * rate), hop = static_cast<size_t>(hopSeconds * rate);
    for (size_t at = 0; win > 0 && hop > 0 && at + win <= s.size(); at += hop) {
        double sum = 0;
        for (size_t i = at; i < at + win; ++i) sum += static_cast<double>(s[i]) * s[i];
        const double rms = std::sqrt(sum / win) / 32768.0;
        // The 1e-9 floor keeps silence finite at -180 dB, the value TypicalDb gives for an empty
        // track.
        t.db.push_back(20 * std::log10(std::max(rms, 1e-9)));
    }
    return t;
}

double LoudnessTrack::TypicalDb() const {
    if (db.empty()) return -180;
    std::vector<double> sorted = db;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    return sorted[sorted.size() / 2];
}

double LoudnessTrack::LongestDipSeconds(double belowDb) const {
    const double floor = TypicalDb() - belowDb;
    size_t run = 0, longest = 0;
    for (double d : db) {
        // Three low windows in a row at a 0.01 s hop count as 0.03 s.
        run = d < floor ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest * hopSeconds;
}

int PeakOf(const std::vector<int16_t>& s) {
    int peak = 0;
    for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
    return peak;
}

}  // namespace googly::test
