#pragma once
#include <climits>
#include <optional>
#include <string>
#include <variant>

namespace googly {

// A saved value as every store hands it over: an int, or the text of anything
// else (a REAL 40.0 arrives as "40.0", an integer too large for an int as its digits).
using StoredValue = std::variant<int, std::string>;

// Any finite number the value holds, whole or not (" +40.5" is 40.5); nothing otherwise.
std::optional<double> StoredNumber(const StoredValue& v);

// The value as an int, read without loss: "40", "40.0", " 40", "+40" are 40;
// a whole number beyond the int range is the nearest int. False otherwise.
bool ReadAsInt(const StoredValue& v, int& out);

// Whether a mark that only grows keeps what is stored over `value`: any
// number at least as large stays, so an odd kind (40.5) never lowers it.
bool RaiseKeeps(const StoredValue* stored, int value);

// The stored int (or `fallback` where there is none) moved by `amount`, kept
// within [lowest, INT_MAX]; a stored int below `lowest` counts as `lowest`.
int AddedInt(const StoredValue* stored, int amount, int fallback, int lowest = INT_MIN);

}  // namespace googly
