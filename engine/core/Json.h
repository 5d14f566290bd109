#pragma once
#include <nlohmann/json.hpp>

namespace googly {
using Json = nlohmann::json;

// Scene and settings files allow comments.
inline Json ParseJsonWithComments(const std::string& text) {
    return Json::parse(text, nullptr, true, /*ignore_comments=*/true);
}
}  // namespace googly
