#pragma once
#include <functional>
#include <string>

#include "engine/core/Json.h"
#include "engine/store/PreferenceStore.h"

namespace googly {

// Every saved value as one JSON object, ints as numbers and the rest as text:
// the browser's store file, and the saved state a run or the page reports.
Json StoreJson(const PreferenceStore& store);

// The store as one JSON file, written whole through a temporary file at every
// change; the browser's, whose file system is flushed to IndexedDB after each
// write (`afterWrite`). A file that does not parse is damaged: it is set aside
// under a name not yet taken (an earlier damaged file is kept too) and the
// store starts afresh. If it cannot be set aside, nothing is written over it.
class JsonFileStore : public MemoryStore {
public:
    JsonFileStore(std::string path, std::function<void()> afterWrite);
    void SetInt(const std::string& key, int value) override;
    void SetString(const std::string& key, const std::string& value) override;
    StoreHealth health() const override { return health_; }

private:
    void Save();

    std::string path_;
    std::function<void()> afterWrite_;
    StoreHealth health_ = StoreHealth::Ok;
};

}  // namespace googly
