#pragma once
#include <cstddef>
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

// The game's own JSON files (scenes, settings): the largest scene is under 70 KiB.
inline constexpr size_t kMaxJsonFileBytes = 2u << 20;

// Reads a whole file that is a regular file (links followed) of at most maxBytes.
// A device, a FIFO or a folder is refused before a byte is read, so none can
// hang a run or fill the memory. Throws JsonFileError naming the file.
std::string ReadBoundedFile(const std::string& path, size_t maxBytes);

Json ReadJsonFile(const std::string& path, size_t maxBytes = kMaxJsonFileBytes);

}  // namespace googly
