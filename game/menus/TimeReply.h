#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace googly {

// The time service's reply: "YYYY-MM-DD/HH:MM:SS". Anything that does not
// read cleanly is refused, so a bad or hostile reply can never be stamped.
struct TimeReply {
    std::string date;  // "2026-12-22"
    std::string time;  // "14:00:00"
};

// Replies are one short line; anything longer is not a time service talking
// (the web client stops reading there).
inline constexpr size_t kMaxTimeReplyBytes = 128;

// A reply as one point on the service's clock, ordered by date, then time of day.
struct Moment {
    int date = 0;     // date number, 20261222
    int seconds = 0;  // time of day
    auto operator<=>(const Moment&) const = default;
};

// The days a true clock can show while the game is played: none before the game
// was first built, and a clock past 2100 is not telling the time.
inline constexpr int kGamesFirstDay = 20261222;
inline constexpr int kLastBelievableDay = 21001231;
inline bool WithinGamesLife(int dateNumber) { return dateNumber >= kGamesFirstDay && dateNumber <= kLastBelievableDay; }

// Splits a reply at "/"; pieces after the second are ignored. A date outside
// the game's life is refused like an unreadable one.
std::optional<TimeReply> ParseTimeReply(const std::string& body);

// "2026-12-22" -> 20261222: year, month and day joined, so a later day is a
// larger number. Fields after the third are ignored; a day outside the game's
// life reads as none.
std::optional<int> DateNumber(const std::string& date);

// "14:00:00" or "8:0:0" -> seconds; a time of day below 24 hours.
std::optional<int> TimeSpanSeconds(const std::string& text);

}  // namespace googly
