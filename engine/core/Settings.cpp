/*
 * Turns a JSON file and command-line assignments into one flat map of dotted keys to text, and
 * converts that text to numbers when a value is read. LoadFile flattens the whole file before
 * storing anything; it and SetFromAssignment then pass their pairs through Accept, which applies
 * the range table. Later values replace earlier ones, so the order of the calls decides which
 * source wins. The getters return the caller's fallback for a missing key, and the numeric ones
 * also for text that does not fit their type.
 */
#include "engine/core/Settings.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace googly {

namespace {

// The settings the game reads as numbers, with the values that make sense.
// A value outside is refused, so the reader's built-in value applies.
struct Range {
    const char* key;
    double low, high;
    bool whole;
};
// Both ends are allowed, and a key that is not listed is stored unchecked.
constexpr Range kRanges[] = {
    {"reward.hours", 0, 23, true},
    {"reward.minutes", 0, 59, true},
    {"reward.seconds", 0, 59, true},
    {"reward.day1", 0, 1000000, true},
    {"reward.day2", 0, 1000000, true},
    {"reward.day3", 0, 1000000, true},
    {"reward.day4", 0, 1000000, true},
    {"reward.day5", 0, 1000000, true},
    {"reward.day6", 0, 1000000, true},
    {"reward.day7", 0, 1000000, true},
    {"time.connect_seconds", 0.1, 60, false},
    {"time.read_seconds", 0.1, 60, false},
    {"ads.video_seconds", 0, 600, false},
    {"ads.interstitial_seconds", 0, 600, false},
};

// Whole text as a finite number, or nothing.
bool ParseNumber(const std::string& text, double& out) {
    // On an empty text strtod reads nothing and leaves end at the text's end, which would pass the
    // test below as 0.
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(out);
}

// Recurses into objects, joining names with dots: hours inside reward becomes reward.hours. Arrays
// and nulls throw.
void Flatten(const Json& node, const std::string& prefix, std::map<std::string, std::string>& out,
             const std::string& file) {
    for (auto it = node.begin(); it != node.end(); ++it) {
        std::string key = prefix.empty() ? it.key() : prefix + "." + it.key();
        const Json& v = it.value();
        if (v.is_object()) Flatten(v, key, out, file);
        else if (v.is_string()) out[key] = v.get<std::string>();
        else if (v.is_boolean()) out[key] = v.get<bool>() ? "true" : "false";
        else if (v.is_number()) out[key] = v.dump();
        else throw std::runtime_error(file + ": setting '" + key + "' must be a string, number or bool");
    }
}
}  // namespace

void Settings::LoadFile(const std::string& path) {
    const Json root = ReadJsonFile(path);
    if (!root.is_object()) throw std::runtime_error(path + ": settings must be a JSON object");
    std::map<std::string, std::string> loaded;
    Flatten(root, "", loaded, path);
    for (auto& [key, value] : loaded) Accept(path, key, value);
}

void Settings::SetFromAssignment(const std::string& assignment) {
    // The first = splits, so a value may hold more of them: a=b=c gives key a and value b=c.
    auto eq = assignment.find('=');
    if (eq == std::string::npos || eq == 0)
        throw std::invalid_argument("--set wants KEY=VALUE, got '" + assignment + "'");
    Accept("--set", assignment.substr(0, eq), assignment.substr(eq + 1));
}

bool Settings::Accept(const std::string& source, const std::string& key, const std::string& value) {
    for (const Range& r : kRanges) {
        if (key != r.key) continue;
        double n;
        if (!ParseNumber(value, n) || n < r.low || n > r.high || (r.whole && n != std::floor(n))) {
            GlobalLog().Error(source + ": setting '" + key + "' = '" + value + "' refused: it must be " +
                              (r.whole ? "a whole number" : "a number") + " from " + Json(r.low).dump() + " to " +
                              Json(r.high).dump() + "; the built-in value is used");
            // An earlier accepted value goes too: after 5 from the file, --set reward.hours=24
            // leaves the caller's fallback, not 5.
            values_.erase(key);
            return false;
        }
    }
    values_[key] = value;
    return true;
}

std::string Settings::Get(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

int Settings::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    double n;
    // The range is checked on the double, because converting one that does not fit an int is
    // undefined; 1000.0 gives 1000 and 2.5 the fallback.
    if (it == values_.end() || !ParseNumber(it->second, n) || n != std::floor(n) || n < INT_MIN || n > INT_MAX)
        return fallback;
    return static_cast<int>(n);
}

float Settings::GetFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    double n;
    if (it == values_.end() || !ParseNumber(it->second, n) || std::fabs(n) > FLT_MAX) return fallback;
    return static_cast<float>(n);
}

}  // namespace googly
