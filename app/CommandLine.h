#pragma once
#include <optional>
#include <string>
#include <vector>

namespace googly {

// What the command line asks for. Parse throws std::invalid_argument with a
// message fit for the user.
struct Options {
    bool headless = false;
    bool validate = false;
    bool printState = false;
    bool help = false;
    bool version = false;
    bool verbose = false;
    std::optional<std::string> scene;      // build index or name
    std::optional<std::string> inputFile;  // JSON array of input words
    std::optional<int> playSolution;       // level whose "solve" words to play
    std::optional<std::string> dataDir;
    std::vector<std::string> settings;  // KEY=VALUE
    std::optional<std::string> screenshotScene;
    std::string screenshotFile;
    int width = 1024, height = 768;
    bool sizeGiven = false;
    int frames = 1;  // frames to run after the input (headless, screenshot)
    bool framesGiven = false;
    std::optional<std::string> contactSheet;  // output file
};

Options ParseCommandLine(const std::vector<std::string>& args);
const char* UsageText();

}  // namespace googly
