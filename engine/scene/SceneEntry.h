#pragma once
#include <string>

namespace googly {

// A scene of the scene list: its name and the file it is loaded from.
struct SceneEntry {
    std::string name;
    std::string file;
};

}  // namespace googly
