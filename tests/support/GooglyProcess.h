#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/Json.h"

namespace googly::test {

// The game binary run as outside checks run it: a real child process.
struct GooglyResult {
    int exitCode;
    std::string out;  // stdout and stderr together
    // The state --print-state printed, or null when there is none.
    Json State() const {
        const auto brace = out.find("{\"");
        if (brace == std::string::npos) return nullptr;
        return Json::parse(out.substr(brace), nullptr, false);
    }
};

inline GooglyResult RunGoogly(const std::string& args) {
    const std::string cmd = std::string(GOOGLY_BINARY) + " " + args + " 2>&1";
    GooglyResult r{-1, ""};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// A folder of its own for one test, removed afterwards.
class TempDir {
public:
    TempDir() {
        static int serial = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("googly-cli-" + std::to_string(getpid()) + "-" + std::to_string(serial++));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    std::string operator/(const std::string& f) const { return (path_ / f).string(); }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

}  // namespace googly::test
