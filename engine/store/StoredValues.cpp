#include "engine/store/StoredValues.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cmath>

namespace googly {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

int NearestInt(double d) {
    if (d >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (d <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(d);
}

}  // namespace

std::optional<double> StoredNumber(const StoredValue& v) {
    if (const int* i = std::get_if<int>(&v)) return *i;
    const std::string& s = std::get<std::string>(v);
    const char* begin = s.data();
    const char* end = begin + s.size();
    while (begin < end && IsBlank(*begin)) ++begin;
    while (end > begin && IsBlank(end[-1])) --end;
    const bool plus = begin < end && *begin == '+';
    if (plus) ++begin;
    // Only decimal notation: "inf", "nan" and a second sign are not numbers anyone saved.
    if (begin == end || !(std::isdigit(static_cast<unsigned char>(*begin)) || *begin == '.' || (*begin == '-' && !plus)))
        return std::nullopt;
    double d = 0;
    auto [ptr, ec] = std::from_chars(begin, end, d, std::chars_format::general);
    if (ec != std::errc() || ptr != end || !std::isfinite(d)) return std::nullopt;
    return d;
}

bool ReadAsInt(const StoredValue& v, int& out) {
    if (const int* i = std::get_if<int>(&v)) {
        out = *i;
        return true;
    }
    const std::optional<double> d = StoredNumber(v);
    if (!d || *d != std::trunc(*d)) return false;
    out = NearestInt(*d);
    return true;
}

bool RaiseKeeps(const StoredValue* stored, int value) {
    if (!stored) return false;
    const std::optional<double> d = StoredNumber(*stored);
    return d && *d >= value;
}

int AddedInt(const StoredValue* stored, int amount, int fallback, int lowest) {
    int base = fallback;
    if (stored && !ReadAsInt(*stored, base)) base = fallback;
    const long long sum = static_cast<long long>(std::max(base, lowest)) + amount;
    return static_cast<int>(std::clamp<long long>(sum, lowest, INT_MAX));
}

}  // namespace googly
