#pragma once
#include <climits>
#include <map>
#include <memory>
#include <string>

#include "engine/store/StoredValues.h"

namespace googly {

// Whether writes reach the disk. Anything but Ok keeps the game running on its
// values in memory and is worth a notice to the player. NotRead: the saved
// state could not be read yet, so nothing is written until it is.
enum class StoreHealth { Ok, Busy, Full, ReadOnly, Unavailable, NotRead };

// The player's choice of reduced motion in the store: 1 reduces, 0 keeps the
// motion, no value follows what the system asks.
inline constexpr const char* kReducedMotionKey = "reducedMotion";

// One short line for the player; empty while writes are saved.
std::string StoreNotice(StoreHealth health);

// The persistent key-value store of ints and strings. A write is durable when
// the call returns, unless it is counted in unsavedWrites().
class PreferenceStore {
public:
    using Value = StoredValue;
    virtual ~PreferenceStore() = default;
    // A stored value that reads as an int without loss is that int (ReadAsInt).
    virtual int GetInt(const std::string& key, int fallback) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    // A mark that only grows: stores the larger of the stored and the given
    // value, even when another copy of the game wrote in between.
    virtual void RaiseInt(const std::string& key, int value) = 0;
    // A count moved by `amount` from whatever is stored (AddedInt), so a change
    // made before the saved state could be read still lands on it; returns the
    // new value.
    virtual int AddInt(const std::string& key, int amount, int fallback, int lowest = INT_MIN) = 0;
    virtual std::string GetString(const std::string& key, const std::string& fallback = "") const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool Has(const std::string& key) const = 0;
    virtual std::map<std::string, Value> All() const = 0;
    int writeCount() const { return writes_; }

    virtual StoreHealth health() const { return StoreHealth::Ok; }
    // Writes the game has made that the disk has not taken yet; they are retried
    // with the next write and by SaveAll.
    virtual int unsavedWrites() const { return 0; }
    // Retries what is unsaved, waiting for a busy file as long as is worth it
    // when the game closes; true when nothing is left unsaved.
    virtual bool SaveAll() { return true; }

protected:
    int writes_ = 0;
};

// For tests and tools: forgets everything at exit.
class MemoryStore : public PreferenceStore {
public:
    int GetInt(const std::string& key, int fallback) const override;
    void SetInt(const std::string& key, int value) override;
    void RaiseInt(const std::string& key, int value) override;
    int AddInt(const std::string& key, int amount, int fallback, int lowest = INT_MIN) override;
    std::string GetString(const std::string& key, const std::string& fallback = "") const override;
    void SetString(const std::string& key, const std::string& value) override;
    bool Has(const std::string& key) const override { return values_.count(key) != 0; }
    std::map<std::string, Value> All() const override { return values_; }

private:
    std::map<std::string, Value> values_;
};

// Test seams that reproduce real faults through the real file.
struct SqliteStoreOptions {
    int busyTimeoutMs = 2000;
    int maxPageCount = 0;   // > 0: the file may not grow past this many pages (a full disk)
    bool readOnly = false;  // opened the way a read-only file is
};

// SQLite in WAL mode with full sync: a write survives a crash or power loss
// the moment it returns. Only a file that fails SQLite's own checks is moved
// aside (under a name never used before) and a fresh one started; a busy,
// full or read-only store keeps the game's changes in memory and retries.
// Until the saved state has been read nothing is written: the changes wait
// and land on it once it reads; a full or read-only file is still read.
std::unique_ptr<PreferenceStore> OpenSqliteStore(const std::string& path, const SqliteStoreOptions& options = {});

// The folder for saved state: $XDG_DATA_HOME/googly or ~/.local/share/googly.
std::string DefaultDataDir();

}  // namespace googly
