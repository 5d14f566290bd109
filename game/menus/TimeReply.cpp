/*
 * Turns the time service's text into checked values. ParseTimeReply cuts the reply into a date and
 * a time, runs DateNumber and TimeSpanSeconds purely as tests and hands back the trimmed text, so
 * a caller that needs numbers calls those two again. Text that fails a check comes back as an
 * empty optional.
 */
#include "game/menus/TimeReply.h"

#include <vector>

namespace googly {

namespace {

// Keeps empty pieces: "a//b" split at "/" gives three and an empty string gives one, so the result
// is never empty.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out(1);
    for (char c : s) {
        if (c == sep) out.emplace_back();
        else out.back() += c;
    }
    return out;
}

std::string Trim(const std::string& s) {
    const char* ws = " \t\r\n";
    auto b = s.find_first_not_of(ws);
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

bool Digits(const std::string& s, size_t minWidth, size_t maxWidth) {
    // Bounding the width here means std::stoi later gets neither an empty string, which would
    // throw, nor one too long for an int.
    if (s.size() < minWidth || s.size() > maxWidth) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

std::optional<TimeReply> ParseTimeReply(const std::string& body) {
    if (body.size() > kMaxTimeReplyBytes) return std::nullopt;
    std::vector<std::string> pieces = Split(body, '/');
    if (pieces.size() < 2) return std::nullopt;
    TimeReply r{Trim(pieces[0]), Trim(pieces[1])};
    if (!DateNumber(r.date) || !TimeSpanSeconds(r.time)) return std::nullopt;
    return r;
}

std::optional<int> DateNumber(const std::string& date) {
    std::vector<std::string> f = Split(Trim(date), '-');
    // Fixed widths keep the joined number in year, month, day order.
    if (f.size() < 3 || !Digits(f[0], 4, 4) || !Digits(f[1], 2, 2) || !Digits(f[2], 2, 2)) return std::nullopt;
    const int month = std::stoi(f[1]), day = std::stoi(f[2]);
    if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    const int number = std::stoi(f[0] + f[1] + f[2]);
    if (!WithinGamesLife(number)) return std::nullopt;
    return number;
}

std::optional<int> TimeSpanSeconds(const std::string& text) {
    std::vector<std::string> f = Split(Trim(text), ':');
    if (f.size() != 3) return std::nullopt;
    for (const std::string& p : f)
        if (!Digits(p, 1, 2)) return std::nullopt;
    const int h = std::stoi(f[0]), m = std::stoi(f[1]), s = std::stoi(f[2]);
    if (h > 23 || m > 59 || s > 59) return std::nullopt;
    // For 14:00:00 this is (14 * 60 + 0) * 60 + 0 = 50400.
    return (h * 60 + m) * 60 + s;
}

}  // namespace googly
