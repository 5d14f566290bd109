#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"

namespace googly {

namespace {

// Raised when the layout of the file changes; older files are brought up to it.
constexpr int kSchemaVersion = 1;
constexpr int kRetryWaitMs = 100;

// The system's own error says more than SQLite's "disk I/O error": a disk with
// no room left, or a folder we may not write, is a fault that passes.
StoreHealth HealthOf(int rc, int systemErrno) {
    const int primary = rc & 0xff;
    if (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN || primary == SQLITE_FULL) {
        switch (systemErrno) {
            case ENOSPC:
            case EDQUOT:
            case EFBIG: return StoreHealth::Full;
            case EROFS:
            case EACCES:
            case EPERM: return StoreHealth::ReadOnly;
            default: break;
        }
    }
    switch (primary) {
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

// The path as an SQLite file URI, so that open options can ride along.
std::string FileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            uri += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            uri += hex;
        }
    }
    return uri + "?" + query;
}

// A value as the store hands it to the game; nothing for SQL NULL.
std::optional<StoredValue> FromSql(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL: return std::nullopt;
        case SQLITE_INTEGER: {
            const sqlite3_int64 n = sqlite3_value_int64(v);
            if (n >= INT32_MIN && n <= INT32_MAX) return static_cast<int>(n);
            break;
        }
        default: break;
    }
    // Texts, and numbers of another kind, are read by conversion when asked for.
    auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return std::string(t ? t : "");
}

// The file applies a raise and a count change in one statement each, by the
// same rules as the copy in memory, so another writer cannot split them.
void SqlRaiseKeeps(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const std::optional<StoredValue> stored = FromSql(argv[0]);
    sqlite3_result_int(ctx, RaiseKeeps(stored ? &*stored : nullptr, sqlite3_value_int(argv[1])));
}

void SqlAdded(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const std::optional<StoredValue> stored = FromSql(argv[0]);
    sqlite3_result_int(ctx, AddedInt(stored ? &*stored : nullptr, sqlite3_value_int(argv[1]),
                                     sqlite3_value_int(argv[2]), sqlite3_value_int(argv[3])));
}

class SqliteStore : public PreferenceStore {
public:
    SqliteStore(std::string path, const SqliteStoreOptions& options) : path_(std::move(path)), options_(options) {
        int rc = Connect(options_.busyTimeoutMs);
        if (IsDamage(rc)) {
            if (MoveAside()) rc = Connect(options_.busyTimeoutMs);
            else health_ = StoreHealth::Unavailable;
        }
        if (rc != SQLITE_OK && !IsDamage(rc)) Report("opening the saved state", rc);
    }
    // The last chance to save, unless the program has just waited for it in vain.
    ~SqliteStore() override {
        if (!waitedSinceWrite_) SaveAll();
        Close();
    }

    int GetInt(const std::string& key, int fallback) const override {
        auto it = cache_.find(key);
        if (it == cache_.end()) return fallback;
        int v;
        if (ReadAsInt(it->second, v)) return v;
        if (damagedKeys_.insert(key).second)
            GlobalLog().Error(path_ + ": '" + key + "' holds '" + std::get<std::string>(it->second) +
                              "', not a whole number; read as missing and kept");
        return fallback;
    }
    std::string GetString(const std::string& key, const std::string& fallback) const override {
        auto it = cache_.find(key);
        if (it == cache_.end() || !std::holds_alternative<std::string>(it->second)) return fallback;
        return std::get<std::string>(it->second);
    }
    void SetInt(const std::string& key, int value) override { Write({key, value, Kind::Set}); }
    void RaiseInt(const std::string& key, int value) override {
        int stored;
        auto it = cache_.find(key);
        // Still written when the copy in memory is higher: another copy of the game
        // may have made the file's lower, and the file keeps the larger anyway.
        if (it != cache_.end() && ReadAsInt(it->second, stored) && stored > value) value = stored;
        Write({key, value, Kind::Raise});
    }
    int AddInt(const std::string& key, int amount, int fallback, int lowest) override {
        Write({key, fallback, Kind::Add, amount, lowest});
        return GetInt(key, fallback);
    }
    void SetString(const std::string& key, const std::string& value) override { Write({key, value, Kind::Set}); }
    bool Has(const std::string& key) const override { return cache_.count(key) != 0; }
    std::map<std::string, Value> All() const override { return cache_; }

    StoreHealth health() const override { return read_ ? health_ : StoreHealth::NotRead; }
    int unsavedWrites() const override { return static_cast<int>(unsaved_.size()); }
    bool SaveAll() override {
        waitedSinceWrite_ = true;
        return Save(options_.busyTimeoutMs);
    }

private:
    // What a write asks of the saved value, kept as asked until the file takes
    // it: a balance spent while the file could not be read is spent from the
    // saved balance, not from a default.
    enum class Kind { Set, Raise, Add };
    struct Change {
        std::string key;
        Value value;  // Add: the value counted from when nothing is stored
        Kind kind;
        int amount = 0;
        int lowest = INT_MIN;
    };

    static void Apply(const Change& c, std::map<std::string, Value>& values) {
        auto it = values.find(c.key);
        const Value* stored = it != values.end() ? &it->second : nullptr;
        switch (c.kind) {
            case Kind::Set: values[c.key] = c.value; break;
            case Kind::Raise:
                if (!RaiseKeeps(stored, std::get<int>(c.value))) values[c.key] = c.value;
                break;
            case Kind::Add: values[c.key] = AddedInt(stored, c.amount, std::get<int>(c.value), c.lowest); break;
        }
    }

    void Write(Change c) {
        ++writes_;
        waitedSinceWrite_ = false;
        Apply(c, cache_);
        damagedKeys_.erase(c.key);
        // Older unsaved changes go first, so the file sees them in the game's order.
        unsaved_.push_back(std::move(c));
        // A write must not freeze the frame: a busy file is waited for only briefly.
        Save(health_ == StoreHealth::Ok ? options_.busyTimeoutMs : std::min(options_.busyTimeoutMs, kRetryWaitMs));
    }

    bool Save(int waitMs) {
        if (unsaved_.empty()) return true;
        if (!db_ || health_ != StoreHealth::Ok) {
            const int rc = Connect(waitMs);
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
            const std::string key = unsaved_.front().key;
            unsaved_.erase(unsaved_.begin());
            // The file's answer replaced the copy in memory; later changes go back on top.
            for (const Change& later : unsaved_)
                if (later.key == key) Apply(later, cache_);
        }
        if (health_ != StoreHealth::Ok) {
            GlobalLog().Info(path_ + ": saving again");
            sqlite3_busy_timeout(db_, options_.busyTimeoutMs);
        }
        health_ = StoreHealth::Ok;
        return true;
    }

    // One statement each, so the comparison of a raise (or the sum of a count)
    // and its write cannot be split by another writer.
    int Step(const Change& c) {
        sqlite3_stmt* s = c.kind == Kind::Set ? upsert_ : c.kind == Kind::Raise ? raise_ : add_;
        sqlite3_bind_text(s, 1, c.key.c_str(), -1, SQLITE_TRANSIENT);
        if (const int* i = std::get_if<int>(&c.value)) {
            sqlite3_bind_int(s, 2, 0);
            sqlite3_bind_int(s, 3, *i);
        } else {
            sqlite3_bind_int(s, 2, 1);
            sqlite3_bind_text(s, 3, std::get<std::string>(c.value).c_str(), -1, SQLITE_TRANSIENT);
        }
        if (c.kind == Kind::Add) {
            sqlite3_bind_int(s, 4, c.amount);
            sqlite3_bind_int(s, 5, c.lowest);
        }
        int rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) {
            // What the file now holds, perhaps with another copy's higher mark or count.
            if (std::optional<Value> v = FromSql(sqlite3_column_value(s, 0))) cache_[c.key] = *v;
            rc = sqlite3_step(s);
        }
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return rc;
    }

    // Said in the log in the words of the notice, with SQLite's own reason.
    void Report(const std::string& what, int rc) {
        const StoreHealth h = HealthOf(rc, systemErrno_);
        if (h != health_ || !reported_) {
            std::string line = path_ + ": " + what + " failed (" + sqlite3_errstr(rc) + "). " + StoreNotice(h);
            if (!read_) line += "; the saved state is not read yet, so nothing is written until it is";
            GlobalLog().Error(line);
            reported_ = true;
        }
        health_ = h;
    }

    int Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

    // Opens the file to write and reads it whole; where it may not be written,
    // or cannot grow, it is still read.
    int Connect(int waitMs) {
        loaded_ = false;
        int rc = options_.readOnly ? SQLITE_READONLY : Open(FileUri(path_, "mode=rwc"), true, waitMs);
        if (rc != SQLITE_OK) {
            Close();
            const StoreHealth h = HealthOf(rc, systemErrno_);
            if (!loaded_ && (h == StoreHealth::ReadOnly || h == StoreHealth::Full)) ReadWithoutWriting(waitMs);
        }
        if (IsDamage(rc) && damage_.empty()) damage_ = sqlite3_errstr(rc);
        return rc;
    }

    // Read-only ways in, tried in turn: a plain one; one that takes the file
    // as never changing, where no WAL file holds writes it would miss; a copy
    // of the file and its WAL in a private folder, for a WAL whose shared index
    // cannot be made beside it (a read-only folder, or no room for its 32 KiB).
    void ReadWithoutWriting(int waitMs) {
        std::error_code ec;
        if (!std::filesystem::exists(path_, ec) && !ec) {
            // Nothing saved here yet: read as empty.
            Loaded({});
            return;
        }
        const int savedErrno = systemErrno_;
        int rc = Open(FileUri(path_, "mode=ro"), false, waitMs);
        const std::string wal = path_ + "-wal";
        if (rc != SQLITE_OK && (!std::filesystem::exists(wal, ec) || std::filesystem::file_size(wal, ec) == 0))
            rc = Open(FileUri(path_, "mode=ro&immutable=1"), false, waitMs);
        if (rc != SQLITE_OK) rc = ReadCopy(waitMs);
        if (rc != SQLITE_OK && !loaded_)
            GlobalLog().Error(path_ + ": reading the saved state failed too (" + sqlite3_errstr(rc) + ")");
        Close();
        systemErrno_ = savedErrno;
    }

    int ReadCopy(int waitMs) {
        std::string folder = (std::filesystem::temp_directory_path() / "googly-read-XXXXXX").string();
        if (!mkdtemp(folder.data())) return SQLITE_CANTOPEN;
        const std::string copy = folder + "/prefs.sqlite";
        std::error_code ec;
        int rc = SQLITE_CANTOPEN;
        if (std::filesystem::copy_file(path_, copy, ec) &&
            (!std::filesystem::exists(path_ + "-wal", ec) ||
             std::filesystem::copy_file(path_ + "-wal", copy + "-wal", ec)))
            rc = Open(FileUri(copy, "mode=ro"), false, waitMs);
        Close();
        std::filesystem::remove_all(folder, ec);
        return rc;
    }

    int Open(const std::string& uri, bool writable, int waitMs) {
        Close();
        const int flags =
            (writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY) | SQLITE_OPEN_URI;
        int rc = sqlite3_open_v2(uri.c_str(), &db_, flags, nullptr);
        if (rc == SQLITE_OK) rc = Prepare(writable, waitMs);
        systemErrno_ = rc != SQLITE_OK && db_ ? sqlite3_system_errno(db_) : 0;
        return rc;
    }

    int Prepare(bool writable, int waitMs) {
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, waitMs);
        int rc;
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
        // A file we may open but not write was read all the same.
        if (!writable || sqlite3_db_readonly(db_, "main") == 1) return SQLITE_READONLY;
        const int fn = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
        if ((rc = sqlite3_create_function(db_, "googly_raise_keeps", 2, fn, nullptr, SqlRaiseKeeps, nullptr,
                                          nullptr)) != SQLITE_OK)
            return rc;
        if ((rc = sqlite3_create_function(db_, "googly_added", 4, fn, nullptr, SqlAdded, nullptr, nullptr)) !=
            SQLITE_OK)
            return rc;
        rc = sqlite3_prepare_v2(db_,
                                "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                                "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value;",
                                -1, &upsert_, nullptr);
        if (rc != SQLITE_OK) return rc;
        // A raise leaves any stored number at least as large as it is, whatever its kind.
        rc = sqlite3_prepare_v2(db_,
                                "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                                "ON CONFLICT(key) DO UPDATE SET "
                                "kind = CASE WHEN googly_raise_keeps(value, ?3) THEN kind ELSE 0 END, "
                                "value = CASE WHEN googly_raise_keeps(value, ?3) THEN value ELSE ?3 END "
                                "RETURNING value;",
                                -1, &raise_, nullptr);
        if (rc != SQLITE_OK) return rc;
        return sqlite3_prepare_v2(
            db_,
            "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, googly_added(NULL, ?4, ?3, ?5)) "
            "ON CONFLICT(key) DO UPDATE SET kind = 0, value = googly_added(value, ?4, ?3, ?5) "
            "RETURNING value;",
            -1, &add_, nullptr);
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
            "PRAGMA user_version=" +
            std::to_string(kSchemaVersion) + ";COMMIT;";
        return Exec(sql.c_str());
    }

    int Load(bool writable) {
        std::map<std::string, Value> values;
        sqlite3_stmt* q = nullptr;
        int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs;", -1, &q, nullptr);
        // A read-only file from before the table existed holds nothing yet.
        if (rc != SQLITE_OK) {
            if (writable || (rc & 0xff) != SQLITE_ERROR) return rc;
            Loaded({});
            return SQLITE_OK;
        }
        while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
            auto* k = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
            if (k) values[k] = FromSql(sqlite3_column_value(q, 1)).value_or(std::string());
        }
        sqlite3_finalize(q);
        if (rc != SQLITE_DONE) return rc;
        Loaded(std::move(values));
        return SQLITE_OK;
    }

    // The saved state, read: the changes the game made meanwhile land on it.
    void Loaded(std::map<std::string, Value> values) {
        cache_ = std::move(values);
        for (const Change& c : unsaved_) Apply(c, cache_);
        if (!read_ && !unsaved_.empty())
            GlobalLog().Info(path_ + ": saved state read; " + std::to_string(unsaved_.size()) +
                             " change(s) made meanwhile are laid on it");
        read_ = true;
        loaded_ = true;
    }

    void Close() {
        for (sqlite3_stmt** s : {&upsert_, &raise_, &add_}) {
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
                                  std::strerror(errno) +
                                  "); the game runs without saving and leaves the file as it is");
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
    sqlite3_stmt* add_ = nullptr;
    std::map<std::string, Value> cache_;
    std::vector<Change> unsaved_;
    StoreHealth health_ = StoreHealth::Ok;
    int systemErrno_ = 0;
    bool read_ = false;    // the saved state has been read in this run
    bool loaded_ = false;  // ... by the present attempt to open it
    bool reported_ = false;
    bool waitedSinceWrite_ = false;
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
