#include <sqlite3.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"

namespace googly {

namespace {

// Raised when the layout of the file changes; older files are brought up to it.
constexpr int kSchemaVersion = 1;
constexpr int kRetryWaitMs = 100;

StoreHealth HealthOf(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return StoreHealth::Busy;
        case SQLITE_FULL: return StoreHealth::Full;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
        case SQLITE_AUTH: return StoreHealth::ReadOnly;
        default: return StoreHealth::Unavailable;
    }
}

bool IsDamage(int rc) { return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB; }

// Never reuses a name, so an earlier kept copy is never overwritten.
bool MoveWithoutReplacing(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL) return false;
    // A file system without that rename: a hard link refuses an existing name too.
    if (link(from.c_str(), to.c_str()) != 0) return false;
    return unlink(from.c_str()) == 0;
}

std::string UtcStamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

class SqliteStore : public PreferenceStore {
public:
    SqliteStore(std::string path, const SqliteStoreOptions& options) : path_(std::move(path)), options_(options) {
        int rc = Connect();
        if (IsDamage(rc)) {
            if (MoveAside()) rc = Connect();
            else health_ = StoreHealth::Unavailable;
        }
        if (rc != SQLITE_OK && !IsDamage(rc)) Report("opening the saved state", rc);
    }
    ~SqliteStore() override {
        SaveAll();
        Close();
    }

    int GetInt(const std::string& key, int fallback) const override {
        auto it = cache_.find(key);
        if (it == cache_.end()) return fallback;
        int v;
        if (ReadAsInt(it->second, v)) return v;
        if (damagedKeys_.insert(key).second)
            GlobalLog().Error(path_ + ": '" + key + "' holds '" + std::get<std::string>(it->second) +
                              "', not a whole number; read as missing");
        return fallback;
    }
    std::string GetString(const std::string& key, const std::string& fallback) const override {
        auto it = cache_.find(key);
        if (it == cache_.end() || !std::holds_alternative<std::string>(it->second)) return fallback;
        return std::get<std::string>(it->second);
    }
    void SetInt(const std::string& key, int value) override { Write({key, value, false}); }
    void RaiseInt(const std::string& key, int value) override {
        int stored;
        auto it = cache_.find(key);
        // Still written when the copy in memory is higher: another copy of the game
        // may have made the file's lower, and the file keeps the larger anyway.
        if (it != cache_.end() && ReadAsInt(it->second, stored) && stored > value) value = stored;
        Write({key, value, true});
    }
    void SetString(const std::string& key, const std::string& value) override { Write({key, value, false}); }
    bool Has(const std::string& key) const override { return cache_.count(key) != 0; }
    std::map<std::string, Value> All() const override { return cache_; }

    StoreHealth health() const override { return health_; }
    int unsavedWrites() const override { return static_cast<int>(unsaved_.size()); }
    bool SaveAll() override {
        if (unsaved_.empty()) return true;
        if (!db_ || health_ != StoreHealth::Ok) {
            const int rc = Connect();
            if (rc != SQLITE_OK) {
                Report("opening the saved state again", rc);
                return false;
            }
        }
        while (!unsaved_.empty()) {
            const int rc = Step(unsaved_.front());
            if (rc != SQLITE_DONE) {
                Report("saving '" + unsaved_.front().key + "'", rc);
                return false;
            }
            unsaved_.erase(unsaved_.begin());
        }
        if (health_ != StoreHealth::Ok) {
            GlobalLog().Error(path_ + ": saving again");
            sqlite3_busy_timeout(db_, options_.busyTimeoutMs);
        }
        health_ = StoreHealth::Ok;
        return true;
    }

private:
    struct Change {
        std::string key;
        Value value;
        bool raise;  // keep the larger of this and the stored value
    };

    void Write(Change c) {
        ++writes_;
        cache_[c.key] = c.value;
        damagedKeys_.erase(c.key);
        // Older unsaved changes go first, so the file sees them in the game's order.
        unsaved_.push_back(std::move(c));
        SaveAll();
    }

    // One statement, so the comparison of a raise and its write cannot be split
    // by another writer.
    int Step(const Change& c) {
        sqlite3_stmt* s = c.raise ? raise_ : upsert_;
        sqlite3_bind_text(s, 1, c.key.c_str(), -1, SQLITE_TRANSIENT);
        if (const int* i = std::get_if<int>(&c.value)) {
            sqlite3_bind_int(s, 2, 0);
            sqlite3_bind_int(s, 3, *i);
        } else {
            sqlite3_bind_int(s, 2, 1);
            sqlite3_bind_text(s, 3, std::get<std::string>(c.value).c_str(), -1, SQLITE_TRANSIENT);
        }
        int rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) {
            // The raise hands back what the file now holds, perhaps another copy's higher mark.
            cache_[c.key] = sqlite3_column_int(s, 0);
            rc = sqlite3_step(s);
        }
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return rc;
    }

    void Report(const std::string& what, int rc) {
        const StoreHealth h = HealthOf(rc);
        if (h != health_ || !reported_) {
            GlobalLog().Error(path_ + ": " + what + " failed (" + sqlite3_errstr(rc) + "); " +
                              (h == StoreHealth::Busy ? "the game keeps its values and tries again"
                                                      : "the game keeps its values but they are not saved"));
            reported_ = true;
        }
        health_ = h;
    }

    int Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

    // Opens the file and reads it whole; the unsaved changes stay on top.
    int Connect() {
        int rc = Open(!options_.readOnly);
        // A file we may not write can still be read: the player keeps what was saved.
        if (HealthOf(rc) == StoreHealth::ReadOnly && !options_.readOnly) Open(false);
        if (rc != SQLITE_OK) Close();
        if (IsDamage(rc) && damage_.empty()) damage_ = sqlite3_errstr(rc);
        for (const Change& c : unsaved_) cache_[c.key] = c.value;
        return rc;
    }

    int Open(bool writable) {
        Close();
        const int flags = writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
        int rc = sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr);
        if (rc != SQLITE_OK) return rc;
        sqlite3_extended_result_codes(db_, 1);
        // Retries while the game runs wait only briefly: a write must not freeze the frame.
        sqlite3_busy_timeout(db_, health_ == StoreHealth::Ok ? options_.busyTimeoutMs
                                                             : std::min(options_.busyTimeoutMs, kRetryWaitMs));
        if (writable) {
            if ((rc = Exec("PRAGMA journal_mode=WAL;")) != SQLITE_OK) return rc;
            if ((rc = Exec("PRAGMA synchronous=FULL;")) != SQLITE_OK) return rc;
        }
        if ((rc = Check()) != SQLITE_OK) return rc;
        if (writable && (rc = Migrate()) != SQLITE_OK) return rc;
        if (options_.maxPageCount > 0) {
            const std::string sql = "PRAGMA max_page_count=" + std::to_string(options_.maxPageCount) + ";";
            if ((rc = Exec(sql.c_str())) != SQLITE_OK) return rc;
        }
        if ((rc = Load(writable)) != SQLITE_OK) return rc;
        if (!writable) return SQLITE_READONLY;
        rc = sqlite3_prepare_v2(db_,
                                "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                                "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value;",
                                -1, &upsert_, nullptr);
        if (rc != SQLITE_OK) return rc;
        // A stored text or out-of-range number counts as nothing stored.
        return sqlite3_prepare_v2(db_,
                                  "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                                  "ON CONFLICT(key) DO UPDATE SET kind = 0, value = max(excluded.value, "
                                  "CASE WHEN typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647 "
                                  "THEN value ELSE excluded.value END) RETURNING value;",
                                  -1, &raise_, nullptr);
    }

    // SQLite's own check: the only grounds for calling the file damaged.
    int Check() {
        sqlite3_stmt* q = nullptr;
        int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check;", -1, &q, nullptr);
        if (rc != SQLITE_OK) return rc;
        rc = sqlite3_step(q);
        if (rc == SQLITE_ROW) {
            auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
            if (!verdict || std::strcmp(verdict, "ok") != 0) {
                damage_ = verdict ? verdict : "no verdict";
                rc = SQLITE_CORRUPT;
            } else {
                rc = SQLITE_OK;
            }
        }
        sqlite3_finalize(q);
        return rc;
    }

    int Migrate() {
        int version = 0;
        sqlite3_stmt* q = nullptr;
        int rc = sqlite3_prepare_v2(db_, "PRAGMA user_version;", -1, &q, nullptr);
        if (rc != SQLITE_OK) return rc;
        if ((rc = sqlite3_step(q)) == SQLITE_ROW) version = sqlite3_column_int(q, 0);
        sqlite3_finalize(q);
        if (rc != SQLITE_ROW) return rc;
        if (version > kSchemaVersion) {
            GlobalLog().Error(path_ + ": written by a newer game (layout " + std::to_string(version) +
                              "); read only, so nothing of it is lost");
            return SQLITE_READONLY;
        }
        if (version == kSchemaVersion) return SQLITE_OK;
        const std::string sql =
            "BEGIN IMMEDIATE;"
            "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value);"
            "PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";COMMIT;";
        return Exec(sql.c_str());
    }

    int Load(bool writable) {
        std::map<std::string, Value> values;
        sqlite3_stmt* q = nullptr;
        int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value, typeof(value) = 'integer' FROM prefs;", -1, &q,
                                    nullptr);
        // A read-only file from before the table existed holds nothing yet.
        if (rc != SQLITE_OK) return !writable && (rc & 0xff) == SQLITE_ERROR ? SQLITE_OK : rc;
        while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
            auto* k = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
            if (!k) continue;
            const sqlite3_int64 n = sqlite3_column_int64(q, 2);
            if (sqlite3_column_int(q, 3) && n >= INT32_MIN && n <= INT32_MAX) {
                values[k] = static_cast<int>(n);
            } else {
                // Texts, and numbers of the wrong kind, are read by conversion when asked for.
                auto* t = reinterpret_cast<const char*>(sqlite3_column_text(q, 2));
                values[k] = std::string(t ? t : "");
            }
        }
        sqlite3_finalize(q);
        if (rc != SQLITE_DONE) return rc;
        cache_ = std::move(values);
        return SQLITE_OK;
    }

    void Close() {
        for (sqlite3_stmt** s : {&upsert_, &raise_}) {
            if (*s) sqlite3_finalize(*s);
            *s = nullptr;
        }
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
    }

    // Keeps a damaged file for a human to look at instead of deleting it.
    bool MoveAside() {
        Close();
        const std::string stem = path_ + ".damaged-" + UtcStamp();
        std::string aside = stem;
        for (int n = 1; !MoveWithoutReplacing(path_, aside); ++n) {
            if (errno != EEXIST || n > 1000) {
                GlobalLog().Error(path_ + ": saved state damaged (" + damage_ + ") and it could not be set aside (" +
                                  std::strerror(errno) + "); the game runs without saving and leaves the file as it is");
                return false;
            }
            aside = stem + "-" + std::to_string(n);
        }
        // The log of recent writes belongs with its file.
        std::error_code ec;
        if (std::filesystem::exists(path_ + "-wal", ec)) MoveWithoutReplacing(path_ + "-wal", aside + "-wal");
        std::filesystem::remove(path_ + "-shm", ec);
        GlobalLog().Error(path_ + ": saved state damaged (" + damage_ + "); kept as " + aside + " and started afresh");
        return true;
    }

    std::string path_;
    SqliteStoreOptions options_;
    std::string damage_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* raise_ = nullptr;
    std::map<std::string, Value> cache_;
    std::vector<Change> unsaved_;
    StoreHealth health_ = StoreHealth::Ok;
    bool reported_ = false;
    mutable std::set<std::string> damagedKeys_;
};

}  // namespace

std::unique_ptr<PreferenceStore> OpenSqliteStore(const std::string& path, const SqliteStoreOptions& options) {
    std::error_code ec;
    auto dir = std::filesystem::path(path).parent_path();
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
    return std::make_unique<SqliteStore>(path, options);
}

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/googly";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/googly";
    return ".googly";
}

}  // namespace googly
