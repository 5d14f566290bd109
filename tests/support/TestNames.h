#pragma once
#include <cctype>
#include <string>

namespace googly::test {

// A table row's label as a test name: letters and digits, the rest as '_'.
inline std::string TestName(std::string label) {
    for (char& ch : label)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return label;
}

}  // namespace googly::test
