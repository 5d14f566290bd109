#pragma once
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace googly {
using Json = nlohmann::json;

// Deeper than any of the game's files nest (about 15): more is refused while
// parsing, before the recursive steps that read a file could exhaust the stack.
inline constexpr int kMaxJsonDepth = 100;

class JsonTooDeep : public std::runtime_error {
public:
    JsonTooDeep() : std::runtime_error("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels") {}
};

// Scene, settings and input files allow comments.
inline Json ParseJsonWithComments(const std::string& text) {
    auto limit = [](int depth, Json::parse_event_t, Json&) {
        if (depth > kMaxJsonDepth) throw JsonTooDeep();
        return true;
    };
    return Json::parse(text, limit, true, /*ignore_comments=*/true);
}

// A JSON file that cannot be read or parsed: which file, and what is wrong.
class JsonFileError : public std::runtime_error {
public:
    JsonFileError(std::string file, std::string problem)
        : std::runtime_error(file + ": " + problem), file(std::move(file)), problem(std::move(problem)) {}
    std::string file;
    std::string problem;
};

Json ReadJsonFile(const std::string& path);

}  // namespace googly
