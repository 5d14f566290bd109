/*
 * Layers the settings of a run from file, platform and overrides, and reads the time service's
 * limits back out of them.
 */
#include "app/GameSettings.h"

#include "game/menus/TimeReply.h"

namespace googly {

std::unique_ptr<Settings> GameSettings(const std::string& assetsDir, const std::vector<std::string>& overrides,
                                       const std::map<std::string, std::string>& platform) {
    auto settings = std::make_unique<Settings>();
    settings->LoadFile(assetsDir + "/settings.json");
    for (const auto& [key, value] : platform) settings->Set(key, value);
    for (const std::string& kv : overrides) settings->SetFromAssignment(kv);
    return settings;
}

HttpLimits TimeServiceLimits(const Settings& settings) {
    // Each wait falls back to 5 seconds when its key is absent; the reply cap is a constant no
    // setting changes.
    return {settings.GetFloat("time.connect_seconds", 5), settings.GetFloat("time.read_seconds", 5),
            kMaxTimeReplyBytes};
}

}  // namespace googly
