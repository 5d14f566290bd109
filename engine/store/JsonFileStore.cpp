/*
 * Loads the saved JSON object into the in-memory store once, at construction, then rewrites the
 * whole file after each set. The base class's RaiseInt and AddInt store through the virtual
 * SetInt, so they reach the file by the same path. A file that can be neither read nor set aside
 * makes the health Unavailable, and Save then returns before touching it.
 */
#include "engine/store/JsonFileStore.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace googly {

namespace {

constexpr int kMostSetAside = 1000;

// A free name beside the file: .damaged, then .damaged-1, -2...; empty when all are taken.
std::string FreeAsideName(const std::string& path) {
    std::error_code ec;
    std::string aside = path + ".damaged";
    // A failed check counts as a taken name. Once .damaged and .damaged-1 to .damaged-1000 are
    // refused, n is 1001 and the result is empty.
    for (int n = 1; std::filesystem::exists(aside, ec) || ec; ++n) {
        if (n > kMostSetAside) return "";
        aside = path + ".damaged-" + std::to_string(n);
    }
    return aside;
}

}  // namespace

Json StoreJson(const PreferenceStore& store) {
    Json j = Json::object();
    for (const auto& [k, v] : store.All()) {
        if (const int* i = std::get_if<int>(&v)) j[k] = *i;
        else j[k] = std::get<std::string>(v);
    }
    return j;
}

JsonFileStore::JsonFileStore(std::string path, std::function<void()> afterWrite)
    : path_(std::move(path)), afterWrite_(std::move(afterWrite)) {
    std::ifstream in(path_);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    try {
        const Json j = Json::parse(text.str());
        // Valid JSON of another shape, such as a list, is set aside like text that does not parse.
        if (!j.is_object()) throw std::runtime_error("not an object of saved values");
        for (const auto& [k, v] : j.items()) {
            // The base setters are named outright because this class's own would save halfway
            // through loading. 3000000000 changes when narrowed to int, so it is kept as the text
            // "3000000000".
            if (v.is_number_integer() && v.get<long long>() == v.get<int>()) MemoryStore::SetInt(k, v.get<int>());
            else if (v.is_string()) MemoryStore::SetString(k, v.get<std::string>());
            // Any other number (40.0, or past the int range) is kept as written and read by conversion.
            else if (v.is_number()) MemoryStore::SetString(k, v.dump());
        }
    } catch (const std::exception& e) {
        // A damaged file costs the progress, not the game; it is kept for a human to look at.
        const std::string aside = FreeAsideName(path_);
        if (aside.empty() || std::rename(path_.c_str(), aside.c_str()) != 0) {
            health_ = StoreHealth::Unavailable;
            GlobalLog().Error(path_ + ": saved state unreadable (" + e.what() +
                              ") and it could not be set aside; the game runs without saving and leaves it as it is");
        } else {
            GlobalLog().Error(path_ + ": saved state unreadable (" + e.what() + "); kept as " + aside +
                              " and started afresh");
        }
    }
    // Loading went through the counting setters; writeCount() starts from the game's own writes.
    writes_ = 0;
}

void JsonFileStore::SetInt(const std::string& key, int value) {
    MemoryStore::SetInt(key, value);
    Save();
}

void JsonFileStore::SetString(const std::string& key, const std::string& value) {
    MemoryStore::SetString(key, value);
    Save();
}

void JsonFileStore::Save() {
    if (health_ == StoreHealth::Unavailable) return;
    const Json j = StoreJson(*this);
    const std::string tmp = path_ + ".tmp";
    {
        // The block closes and so flushes the stream before the rename; otherwise a file short of
        // its text could take the real name.
        std::ofstream out(tmp, std::ios::trunc);
        out << j.dump();
        if (!out) {
            GlobalLog().Error(path_ + ": cannot save");
            return;
        }
    }
    std::rename(tmp.c_str(), path_.c_str());
    if (afterWrite_) afterWrite_();
}

}  // namespace googly
