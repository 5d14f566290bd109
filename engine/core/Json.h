#pragma once
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace googly {
using Json = nlohmann::json;

// Scene, settings and input files allow comments.
inline Json ParseJsonWithComments(const std::string& text) {
    return Json::parse(text, nullptr, true, /*ignore_comments=*/true);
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
