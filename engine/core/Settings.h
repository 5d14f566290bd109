#pragma once
#include <map>
#include <string>

namespace googly {

// Settings of the build: one flat map of dotted keys to text values, read from
// the shipped settings file and overridden from the command line.
class Settings {
public:
    // Reads a JSON object of string, number or bool values; nested objects become dotted keys.
    // Throws std::runtime_error naming the file and the problem. A number the game
    // reads that is out of its range is refused with a logged line naming the key.
    void LoadFile(const std::string& path);
    void Set(const std::string& key, const std::string& value) { values_[key] = value; }
    // "KEY=VALUE"; throws std::invalid_argument on a missing "=". Range-checked like the file.
    void SetFromAssignment(const std::string& assignment);

    std::string Get(const std::string& key, const std::string& fallback = "") const;
    int GetInt(const std::string& key, int fallback) const;
    float GetFloat(const std::string& key, float fallback) const;
    bool Has(const std::string& key) const { return values_.count(key) != 0; }

private:
    bool Accept(const std::string& source, const std::string& key, const std::string& value);
    std::map<std::string, std::string> values_;
};

}  // namespace googly
