#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Settings.h"
#include "engine/net/Http.h"

namespace googly {

// The settings a run plays with, on the desktop and in the browser alike: the
// shipped file (<assetsDir>/settings.json), then what the platform sets in its
// place, then the overrides ("KEY=VALUE", as --set and the page's set= take
// them), each over the one before. A bad file or assignment throws, naming it.
std::unique_ptr<Settings> GameSettings(const std::string& assetsDir, const std::vector<std::string>& overrides,
                                       const std::map<std::string, std::string>& platform = {});

// How long a request to the time service may take, from the settings, and how
// much of its reply is read.
HttpLimits TimeServiceLimits(const Settings& settings);

}  // namespace googly
