#pragma once
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/scene/ScriptRegistry.h"

namespace googly {

// A piece's kind is written in the scene by its member's name.
template <class E>
void SetEnumByName(E& f, const Json& v, RefResolver& r, const std::string& p,
                   std::initializer_list<std::pair<const char*, E>> names) {
    std::string expected;
    for (const auto& [name, value] : names) {
        if (v.is_string() && v.get<std::string>() == name) {
            f = value;
            return;
        }
        expected += std::string(expected.empty() ? "\"" : ", \"") + name + "\"";
    }
    r.Fail(p, "expected one of " + expected);
}

}  // namespace googly
