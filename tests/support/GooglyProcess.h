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

// `prefix` goes before the binary, e.g. a command that drops privileges.
inline GooglyResult RunGooglyAs(const std::string& prefix, const std::string& args) {
    const std::string cmd = prefix + std::string(GOOGLY_BINARY) + " " + args + " 2>&1";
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

inline GooglyResult RunGoogly(const std::string& args) { return RunGooglyAs("", args); }

// A folder of its own for one test, removed afterwards.
class TempDir {
public:
    explicit TempDir(const std::string& tag = "cli") {
        static int serial = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("googly-" + tag + "-" + std::to_string(getpid()) + "-" + std::to_string(serial++));
        std::filesystem::create_directories(path_);
    }
    // A test may have taken the folder's write permission away.
    ~TempDir() {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    std::string operator/(const std::string& f) const { return (path_ / f).string(); }
    std::string str() const { return path_.string(); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace googly::test
