#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"

namespace googly {

namespace {

class SqliteStore : public PreferenceStore {
public:
    explicit SqliteStore(std::string path) : path_(std::move(path)) {
        if (!Open()) {
            MoveAside();
            if (!Open()) throw std::runtime_error(path_ + ": cannot open the saved state: " + error_);
        }
    }
    ~SqliteStore() override { Close(); }

    int GetInt(const std::string& key, int fallback) const override {
        auto it = cache_.find(key);
        if (it == cache_.end() || !std::holds_alternative<int>(it->second)) return fallback;
        return std::get<int>(it->second);
    }
    std::string GetString(const std::string& key, const std::string& fallback) const override {
        auto it = cache_.find(key);
        if (it == cache_.end() || !std::holds_alternative<std::string>(it->second)) return fallback;
        return std::get<std::string>(it->second);
    }
    void SetInt(const std::string& key, int value) override {
        sqlite3_bind_text(upsert_, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(upsert_, 2, 0);
        sqlite3_bind_int(upsert_, 3, value);
        Write(key, value);
    }
    void SetString(const std::string& key, const std::string& value) override {
        sqlite3_bind_text(upsert_, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(upsert_, 2, 1);
        sqlite3_bind_text(upsert_, 3, value.c_str(), -1, SQLITE_TRANSIENT);
        Write(key, value);
    }
    bool Has(const std::string& key) const override { return cache_.count(key) != 0; }
    std::map<std::string, Value> All() const override { return cache_; }

private:
    void Write(const std::string& key, Value v) {
        int rc = sqlite3_step(upsert_);
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
        // The game keeps the value for this run even if the disk refused it.
        cache_[key] = std::move(v);
        ++writes_;
        if (rc != SQLITE_DONE) GlobalLog().Error(path_ + ": saving '" + key + "' failed: " + sqlite3_errmsg(db_));
    }

    bool Exec(const char* sql) {
        char* err = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) == SQLITE_OK) return true;
        error_ = err ? err : sqlite3_errmsg(db_);
        sqlite3_free(err);
        return false;
    }

    bool Open() {
        Close();
        cache_.clear();
        if (sqlite3_open(path_.c_str(), &db_) != SQLITE_OK) {
            error_ = db_ ? sqlite3_errmsg(db_) : "out of memory";
            return false;
        }
        sqlite3_busy_timeout(db_, 2000);
        if (!Exec("PRAGMA journal_mode=WAL;") || !Exec("PRAGMA synchronous=FULL;") ||
            !Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value);"))
            return false;
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs;", -1, &q, nullptr) != SQLITE_OK) {
            error_ = sqlite3_errmsg(db_);
            return false;
        }
        int rc;
        while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
            auto* k = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
            if (!k) continue;
            if (sqlite3_column_int(q, 1) == 0) {
                cache_[k] = sqlite3_column_int(q, 2);
            } else {
                auto* t = reinterpret_cast<const char*>(sqlite3_column_text(q, 2));
                cache_[k] = std::string(t ? t : "");
            }
        }
        sqlite3_finalize(q);
        if (rc != SQLITE_DONE) {
            error_ = sqlite3_errmsg(db_);
            return false;
        }
        if (sqlite3_prepare_v2(db_,
                               "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                               "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value;",
                               -1, &upsert_, nullptr) != SQLITE_OK) {
            error_ = sqlite3_errmsg(db_);
            return false;
        }
        return true;
    }

    void Close() {
        if (upsert_) sqlite3_finalize(upsert_);
        upsert_ = nullptr;
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
    }

    // Keeps an unreadable file for a human to look at instead of deleting it.
    void MoveAside() {
        Close();
        auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
        std::string aside = path_ + ".damaged-" + std::to_string(stamp);
        std::error_code ec;
        std::filesystem::rename(path_, aside, ec);
        for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(path_ + suffix, ec);
        GlobalLog().Error(path_ + ": saved state unreadable (" + error_ + "); kept as " + aside +
                          " and started afresh");
    }

    std::string path_;
    std::string error_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::map<std::string, Value> cache_;
};

}  // namespace

std::unique_ptr<PreferenceStore> OpenSqliteStore(const std::string& path) {
    std::error_code ec;
    auto dir = std::filesystem::path(path).parent_path();
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
    return std::make_unique<SqliteStore>(path);
}

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/googly";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/googly";
    return ".googly";
}

}  // namespace googly
