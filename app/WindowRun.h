#pragma once
#include <string>

#include "app/CommandLine.h"

namespace googly {

// Plays the game in a window until it is closed.
int RunWindow(const Options& options, const std::string& assetsDir);

}  // namespace googly
