/*
 * Turns the options into a start scene and a list of input words, and plays them through an
 * InputDriver. Callers settle the start index first, then call PlayRun, which gets the words from
 * RunWords, loads the scene and runs the frames. Words come from a level's solution or an input
 * file; without either the list is empty. StateJson reads the result from the engine afterwards.
 */
#include "app/PlayRun.h"

#include <iostream>

#include "engine/scene/SceneLoader.h"
#include "engine/store/JsonFileStore.h"
#include "game/core/GameManager.h"

namespace googly {

Json StateJson(Engine& engine) {
    // A scene without a GameManager counts as not won.
    const GameManager* gm = engine.FindFirst<GameManager>();
    return Json{{"scene", engine.currentBuildIndex()},
                {"name", engine.currentSceneName()},
                {"frames", engine.framesRun()},
                {"won", gm != nullptr && gm->wonThisScene()},
                {"prefs", StoreJson(engine.store())}};
}

int ResolveScene(const Engine& engine, const std::string& scene, const std::string& option) {
    const int count = static_cast<int>(engine.sceneList().size());
    const std::string notInList = option + " " + scene + ": not a scene of the list";
    // Digits alone are read as a build index, so a scene named only in digits cannot be reached by
    // name.
    if (!scene.empty() && scene.find_first_not_of("0123456789") == std::string::npos) {
        // Compared as text first, so no count of digits can overflow.
        const std::string digits = scene.substr(std::min(scene.find_first_not_of('0'), scene.size() - 1));
        // Leading zeros are gone by now: "007" is "7", and "000" keeps its last "0". Nine digits
        // fit an int, and a longer number is refused before stoi sees it.
        if (digits.size() > 9 || std::stoi(digits) >= count)
            throw std::invalid_argument(notInList + " (no scene at build index " + scene + "; the list has " +
                                        std::to_string(count) + ")");
        return std::stoi(digits);
    }
    int index = engine.BuildIndexOf(scene);
    if (index < 0) throw std::invalid_argument(notInList + " (no scene named '" + scene + "')");
    return index;
}

std::vector<std::string> ReadInputFile(const std::string& path) {
    std::string text;
    if (path == "-") {
        // Standard input may be a pipe: read with the same bound a file has.
        text.resize(kMaxInputFileBytes + 1);
        // One byte more than the limit is asked for, so 1048576 bytes pass and 1048577 show that
        // the input is too long.
        std::cin.read(text.data(), static_cast<std::streamsize>(text.size()));
        text.resize(static_cast<size_t>(std::cin.gcount()));
        if (text.size() > kMaxInputFileBytes)
            throw JsonFileError("standard input", "holds more than " + std::to_string(kMaxInputFileBytes / 1024) +
                                                      " KiB, the most input words may take");
    } else {
        // Only a regular file: a FIFO or a device could hang the run or never end.
        text = ReadBoundedFile(path, kMaxInputFileBytes);
    }
    Json words;
    try {
        words = ParseJsonWithComments(text);
    } catch (const Json::exception& e) {
        throw JsonFileError(path, std::string("not valid JSON: ") + e.what());
    }
    if (!words.is_array()) throw std::runtime_error(path + ": expected a JSON array of input words");
    std::vector<std::string> out;
    for (size_t i = 0; i < words.size(); ++i) {
        if (!words[i].is_string())
            throw std::runtime_error(path + ": [" + std::to_string(i) + "]: expected a string (an input word)");
        out.push_back(words[i].get<std::string>());
    }
    return out;
}

std::vector<std::string> RunWords(Engine& engine, const Options& options) {
    if (options.playSolution) {
        const int n = *options.playSolution;
        // Level n is build index n, and index 0 is no level: a list of 10 scenes takes 1 to 9.
        if (n < 1 || n >= static_cast<int>(engine.sceneList().size()))
            throw std::invalid_argument("--play-solution: no level " + std::to_string(n));
        return engine.loader().InputWords(engine.sceneList()[n].file, "solve");
    }
    if (options.inputFile) return ReadInputFile(*options.inputFile);
    return {};
}

int StartScene(const Engine& engine, const Options& options) {
    // Not range-checked here; RunWords refuses a bad level before PlayRun loads the scene.
    if (options.playSolution) return *options.playSolution;
    if (options.scene) return ResolveScene(engine, *options.scene);
    return 0;
}

void PlayRun(Engine& engine, const Options& options, InputDriver& driver, int start) {
    const std::vector<std::string> words = RunWords(engine, options);
    engine.LoadScene(start);
    // This frame is extra: with no words and --frames 1 the driver is asked for two frames.
    driver.Frames(1);
    driver.RunAll(words);
    driver.Frames(options.frames);
}

}  // namespace googly
