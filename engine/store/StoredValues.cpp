#include "engine/store/StoredValues.h"

#include <algorithm>
#include <cmath>

namespace googly {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A number written in decimal, exactly: digits x 10^exponent, with no zeros
// at either end of the digits (none at all for zero). Parsed by hand, the same
// in every build and every locale.
struct Decimal {
    bool negative = false;
    std::string digits;
    long long exponent = 0;
};

constexpr long long kMostExponent = 100000;

// Blanks around, one sign, digits with at most one point, an exponent.
std::optional<Decimal> ParseDecimal(const std::string& s) {
    size_t i = 0, end = s.size();
    while (i < end && IsBlank(s[i])) ++i;
    while (end > i && IsBlank(s[end - 1])) --end;
    Decimal d;
    if (i < end && (s[i] == '+' || s[i] == '-')) d.negative = s[i++] == '-';
    bool anyDigit = false, point = false;
    long long fraction = 0;
    for (; i < end && (IsDigit(s[i]) || (s[i] == '.' && !point)); ++i) {
        if (s[i] == '.') {
            point = true;
            continue;
        }
        anyDigit = true;
        if (!(d.digits.empty() && s[i] == '0')) d.digits += s[i];
        if (point) ++fraction;
    }
    if (!anyDigit) return std::nullopt;
    long long exponent = 0;
    if (i < end && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < end && (s[i] == '+' || s[i] == '-')) negativeExponent = s[i++] == '-';
        if (i == end || !IsDigit(s[i])) return std::nullopt;
        for (; i < end && IsDigit(s[i]); ++i) exponent = std::min(exponent * 10 + (s[i] - '0'), kMostExponent);
        if (negativeExponent) exponent = -exponent;
    }
    if (i != end) return std::nullopt;
    d.exponent = exponent - fraction;
    while (!d.digits.empty() && d.digits.back() == '0') {
        d.digits.pop_back();
        ++d.exponent;
    }
    if (d.digits.empty()) d = Decimal{};
    return d;
}

}  // namespace

std::optional<double> StoredNumber(const StoredValue& v) {
    if (const int* i = std::get_if<int>(&v)) return *i;
    const std::optional<Decimal> d = ParseDecimal(std::get<std::string>(v));
    if (!d) return std::nullopt;
    // Close enough to compare with an int: 17 digits say all a double can hold.
    double m = 0;
    const size_t kept = std::min<size_t>(d->digits.size(), 17);
    for (size_t i = 0; i < kept; ++i) m = m * 10 + (d->digits[i] - '0');
    const double value =
        m * std::pow(10.0, static_cast<double>(d->exponent + static_cast<long long>(d->digits.size() - kept)));
    return d->negative ? -value : value;
}

bool ReadAsInt(const StoredValue& v, int& out) {
    if (const int* i = std::get_if<int>(&v)) {
        out = *i;
        return true;
    }
    const std::optional<Decimal> d = ParseDecimal(std::get<std::string>(v));
    if (!d || d->exponent < 0) return false;  // not a whole number
    // Over ten digits is past the int range either way.
    if (static_cast<long long>(d->digits.size()) + d->exponent > 10) {
        out = d->negative ? INT_MIN : INT_MAX;
        return true;
    }
    long long n = 0;
    for (char c : d->digits) n = n * 10 + (c - '0');
    for (long long e = 0; e < d->exponent; ++e) n *= 10;
    if (d->negative) n = -n;
    out = static_cast<int>(std::clamp<long long>(n, INT_MIN, INT_MAX));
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
