#pragma once
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace googly {

// The persistent key-value store of ints and strings. Every write is durable
// when the call returns.
class PreferenceStore {
public:
    using Value = std::variant<int, std::string>;
    virtual ~PreferenceStore() = default;
    virtual int GetInt(const std::string& key, int fallback) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual std::string GetString(const std::string& key, const std::string& fallback = "") const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool Has(const std::string& key) const = 0;
    virtual std::map<std::string, Value> All() const = 0;
    int writeCount() const { return writes_; }

protected:
    int writes_ = 0;
};

// For tests and tools: forgets everything at exit.
class MemoryStore : public PreferenceStore {
public:
    int GetInt(const std::string& key, int fallback) const override;
    void SetInt(const std::string& key, int value) override;
    std::string GetString(const std::string& key, const std::string& fallback = "") const override;
    void SetString(const std::string& key, const std::string& value) override;
    bool Has(const std::string& key) const override { return values_.count(key) != 0; }
    std::map<std::string, Value> All() const override { return values_; }

private:
    std::map<std::string, Value> values_;
};

// SQLite in WAL mode with full sync: a write survives a crash or power loss
// the moment it returns. A damaged file is moved aside and a fresh one started.
std::unique_ptr<PreferenceStore> OpenSqliteStore(const std::string& path);

// The folder for saved state: $XDG_DATA_HOME/googly or ~/.local/share/googly.
std::string DefaultDataDir();

}  // namespace googly
