#include <emscripten.h>

#include "engine/backends/web/WebServices.h"
#include "engine/store/JsonFileStore.h"

// clang-format off
// The page's script starts this early (app/web/storage.js); a second call does nothing.
EM_JS(void, googly_mount_storage, (const char* dir), { Module.googlyMountStorage(UTF8ToString(dir)); });

EM_JS(int, googly_storage_ready, (), { return Module.googlyStorage && Module.googlyStorage.ready ? 1 : 0; });
EM_JS(int, googly_storage_readable, (), { return Module.googlyStorage && Module.googlyStorage.readable ? 1 : 0; });
EM_JS(int, googly_storage_flushes, (), { return Module.googlyStorage ? Module.googlyStorage.flushes : 0; });

// One flush at a time: IDBFS mishandles overlapping ones.
EM_JS(void, googly_flush_storage, (), {
    const s = Module.googlyStorage;
    if (!s || !s.readable) return;
    if (s.syncing) { s.again = true; return; }
    s.syncing = true;
    const run = function() {
        FS.syncfs(false, function(err) {
            if (err) console.error('googly: saving to browser storage failed', err);
            else s.flushes++;
            if (s.again) { s.again = false; run(); } else s.syncing = false;
        });
    };
    run();
});
// clang-format on

namespace googly {

void MountBrowserStorage(const std::string& dir) { googly_mount_storage(dir.c_str()); }
bool BrowserStorageReady() { return googly_storage_ready() != 0; }
int BrowserStorageFlushes() { return googly_storage_flushes(); }

namespace {

// What a visit plays when the saved progress could not be read: kept in
// memory, never written, and the player is told so.
class UnreadStore : public MemoryStore {
public:
    StoreHealth health() const override { return StoreHealth::Unavailable; }
};

}  // namespace

std::unique_ptr<PreferenceStore> OpenBrowserStore(const std::string& path) {
    if (!googly_storage_readable()) return std::make_unique<UnreadStore>();
    return std::make_unique<JsonFileStore>(path, [] { googly_flush_storage(); });
}

}  // namespace googly
