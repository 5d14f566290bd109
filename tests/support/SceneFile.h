#pragma once
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

namespace googly::test {

// A scene file written for one test and removed after it.
class SceneFile {
public:
    explicit SceneFile(const std::string& text) {
        static int serial = 0;
        path_ = (std::filesystem::temp_directory_path() /
                 ("googly-scene-" + std::to_string(getpid()) + "-" + std::to_string(serial++) + ".json"))
                    .string();
        std::ofstream(path_) << text;
    }
    ~SceneFile() { std::filesystem::remove(path_); }
    SceneFile(const SceneFile&) = delete;
    SceneFile& operator=(const SceneFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A level scene: the shared frame around these objects (a JSON list's insides).
inline std::string InLevelFrame(const std::string& objects) {
    return R"({ "include": "frame/level.json", "question": "Q", "solution": "S", "objects": [)" + objects + "] }";
}

}  // namespace googly::test
