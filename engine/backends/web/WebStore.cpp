#include <emscripten.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/backends/web/WebServices.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

// clang-format off
// The page's script starts this early (app/web/storage.js); a second call does nothing.
EM_JS(void, googly_mount_storage, (const char* dir), { Module.googlyMountStorage(UTF8ToString(dir)); });

EM_JS(int, googly_storage_ready, (), { return Module.googlyStorage && Module.googlyStorage.ready ? 1 : 0; });
EM_JS(int, googly_storage_flushes, (), { return Module.googlyStorage ? Module.googlyStorage.flushes : 0; });

// One flush at a time: IDBFS mishandles overlapping ones.
EM_JS(void, googly_flush_storage, (), {
    const s = Module.googlyStorage;
    if (!s) return;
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

class BrowserStore : public MemoryStore {
public:
    explicit BrowserStore(std::string path) : path_(std::move(path)) {
        std::ifstream in(path_);
        if (!in) return;
        std::stringstream text;
        text << in.rdbuf();
        try {
            const Json j = Json::parse(text.str());
            for (const auto& [k, v] : j.items()) {
                if (v.is_number_integer()) MemoryStore::SetInt(k, v.get<int>());
                else if (v.is_string()) MemoryStore::SetString(k, v.get<std::string>());
            }
        } catch (const std::exception& e) {
            // A damaged file costs the progress, not the game.
            GlobalLog().Error(path_ + ": saved state unreadable, starting afresh (" + e.what() + ")");
            std::rename(path_.c_str(), (path_ + ".damaged").c_str());
        }
        writes_ = 0;
    }
    void SetInt(const std::string& key, int value) override {
        MemoryStore::SetInt(key, value);
        Save();
    }
    void SetString(const std::string& key, const std::string& value) override {
        MemoryStore::SetString(key, value);
        Save();
    }

private:
    void Save() {
        Json j = Json::object();
        for (const auto& [k, v] : All()) {
            if (const int* i = std::get_if<int>(&v)) j[k] = *i;
            else j[k] = std::get<std::string>(v);
        }
        const std::string tmp = path_ + ".tmp";
        {
            std::ofstream out(tmp, std::ios::trunc);
            out << j.dump();
            if (!out) {
                GlobalLog().Error(path_ + ": cannot save");
                return;
            }
        }
        std::rename(tmp.c_str(), path_.c_str());
        googly_flush_storage();
    }

    std::string path_;
};

}  // namespace

std::unique_ptr<PreferenceStore> OpenBrowserStore(const std::string& path) {
    return std::make_unique<BrowserStore>(path);
}

}  // namespace googly
