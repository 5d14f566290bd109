#pragma once
#include <string>

#include "app/CommandLine.h"
#include "engine/Engine.h"

namespace googly {

// Where the game's assets are: beside the binary (build tree), in the install
// tree, or in the source tree this binary was built from.
std::string FindAssetsDir(const std::string& argv0);

// The services a real run uses: shipped settings with the command line's
// overrides, the saved state in the data folder, real HTTP.
EngineServices MakeGameServices(const Options& options, const std::string& assetsDir);

}  // namespace googly
