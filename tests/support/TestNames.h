#pragma once
#include <cctype>
#include <ostream>
#include <string>

#include "engine/core/Math.h"

namespace googly {

// A screen shape as a table parameter: its size, not its bytes.
inline void PrintTo(const Vec2& v, std::ostream* os) { *os << v.x << "x" << v.y; }

}  // namespace googly

namespace googly::test {

// A table row's label as a test name: letters and digits, the rest as '_'.
inline std::string TestName(std::string label) {
    for (char& ch : label)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return label;
}

}  // namespace googly::test
