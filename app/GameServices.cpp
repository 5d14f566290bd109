/*
 * Locates the game's assets and, given them and the command line, builds the settings, store, HTTP
 * client and analytics a real run plays with.
 */
#include "app/GameServices.h"

#include <filesystem>

#include "app/GameSettings.h"
#include "engine/net/HttpClient.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/store/PreferenceStore.h"

namespace fs = std::filesystem;

namespace googly {

std::string FindAssetsDir(const std::string& argv0) {
    std::error_code ec;
    // The link is resolved to the real binary, so starting through a symlink still finds the
    // folders beside it.
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0);
    const fs::path dir = exe.parent_path();
    // The first folder holding scenes/scenes.json wins; an assets folder without that list is
    // passed over.
    for (const fs::path& candidate :
         {dir / "assets", dir / ".." / "share" / "googly" / "assets", fs::path(GOOGLY_SOURCE_ASSETS)})
        if (fs::exists(candidate / "scenes" / "scenes.json", ec)) return fs::weakly_canonical(candidate).string();
    throw std::runtime_error("cannot find the game's assets (looked beside " + dir.string() +
                             ", in its share/googly and in " GOOGLY_SOURCE_ASSETS ")");
}

EngineServices MakeGameServices(const Options& options, const std::string& assetsDir) {
    EngineServices s;
    s.settings = GameSettings(assetsDir, options.settings);

    const std::string dataDir = options.dataDir ? *options.dataDir : DefaultDataDir();
    // A folder that cannot be made is the store's to report, as a store that cannot be saved.
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    s.store = OpenSqliteStore((fs::path(dataDir) / "prefs.sqlite").string());
    // Needs s.settings filled already, as the limits are read from it.
    s.http = MakeHttpClient(TimeServiceLimits(*s.settings));
    s.analytics = std::make_unique<LocalAnalyticsSdk>((fs::path(dataDir) / "activations.jsonl").string());
    return s;
}

}  // namespace googly
