#pragma once
#include <string>

#include "app/CommandLine.h"

namespace googly {

// Plays the run without a window; prints the state when asked.
int RunHeadless(const Options& options, const std::string& assetsDir);
// Loads every scene of the list; prints the first fault and returns non-zero.
int RunValidate(const std::string& assetsDir);

}  // namespace googly
