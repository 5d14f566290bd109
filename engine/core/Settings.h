#pragma once
#include <map>
#include <string>

namespace googly {

// Settings of the build: one flat map of dotted keys to text values, read from
// the shipped settings file and overridden from the command line.
class Settings {
public:
    // Reads a JSON object of string, number or bool values; nested objects become dotted keys.
    // Throws std::runtime_error naming the file and the problem.
    void LoadFile(const std::string& path);
    void Set(const std::string& key, const std::string& value) { values_[key] = value; }
    // "KEY=VALUE"; throws std::invalid_argument on a missing "=".
    void SetFromAssignment(const std::string& assignment);

    std::string Get(const std::string& key, const std::string& fallback = "") const;
    int GetInt(const std::string& key, int fallback) const;
    float GetFloat(const std::string& key, float fallback) const;
    bool Has(const std::string& key) const { return values_.count(key) != 0; }

private:
    std::map<std::string, std::string> values_;
};

}  // namespace googly
