#include "app/HeadlessRun.h"

#include <iostream>

#include "app/GameServices.h"
#include "engine/driver/InputDriver.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneListCheck.h"
#include "engine/store/PreferenceStore.h"
#include "game/core/GameManager.h"

namespace googly {

Json StateJson(Engine& engine) {
    Json prefs = Json::object();
    for (const auto& [key, value] : engine.store().All()) {
        if (const int* i = std::get_if<int>(&value)) prefs[key] = *i;
        else prefs[key] = std::get<std::string>(value);
    }
    const GameManager* gm = engine.FindFirst<GameManager>();
    return Json{{"scene", engine.currentBuildIndex()},
                {"name", engine.currentSceneName()},
                {"frames", engine.framesRun()},
                {"won", gm != nullptr && gm->wonThisScene()},
                {"prefs", prefs}};
}

int ResolveScene(const Engine& engine, const std::string& scene) {
    const int count = static_cast<int>(engine.sceneList().size());
    if (!scene.empty() && scene.find_first_not_of("0123456789") == std::string::npos) {
        int index = std::stoi(scene);
        if (index >= count)
            throw std::invalid_argument("no scene at build index " + scene + " (the list has " + std::to_string(count) +
                                        ")");
        return index;
    }
    int index = engine.BuildIndexOf(scene);
    if (index < 0) throw std::invalid_argument("no scene named '" + scene + "' in the scene list");
    return index;
}

std::vector<std::string> ReadInputFile(const std::string& path) {
    const Json words = ReadJsonFile(path);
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
        if (n < 1 || n >= static_cast<int>(engine.sceneList().size()))
            throw std::invalid_argument("--play-solution: no level " + std::to_string(n));
        return engine.loader().InputWords(engine.sceneList()[n].file, "solve");
    }
    if (options.inputFile) return ReadInputFile(*options.inputFile);
    return {};
}

int StartScene(const Engine& engine, const Options& options) {
    if (options.playSolution) return *options.playSolution;
    if (options.scene) return ResolveScene(engine, *options.scene);
    return 0;
}

void PlayRun(Engine& engine, const Options& options, InputDriver& driver, int start) {
    const std::vector<std::string> words = RunWords(engine, options);
    engine.LoadScene(start);
    driver.Frames(1);
    driver.RunAll(words);
    driver.Frames(options.frames);
}

int RunHeadless(const Options& options, const std::string& assetsDir) {
    Engine engine(assetsDir, MakeGameServices(options, assetsDir));
    const int start = StartScene(engine, options);
    if (options.sizeGiven) engine.SetScreenSize({float(options.width), float(options.height)});
    InputDriver driver(engine);
    PlayRun(engine, options, driver, start);
    if (options.printState || options.playSolution) std::cout << StateJson(engine).dump() << std::endl;
    return engine.store().SaveAll() ? 0 : 3;  // 3: some progress did not reach the disk
}

int RunValidate(const std::string& assetsDir) {
    Engine engine(assetsDir, EngineServices{});
    GlobalLog().SetQuiet(true);
    const auto& list = engine.sceneList();
    CheckSceneListCanStart(list, engine.loader().ScenePath("scenes.json"));
    for (size_t i = 0; i < list.size(); ++i) {
        try {
            engine.LoadScene(static_cast<int>(i));
            engine.Frame(1.0f / 60.0f);
            engine.loader().InputWords(list[i].file, "solve");
            engine.loader().InputWords(list[i].file, "fail");
        } catch (const std::exception& e) {
            std::cerr << "invalid scene " << i << " (" << list[i].name << "): " << e.what() << "\n";
            return 1;
        }
    }
    std::cout << list.size() << " scenes are valid\n";
    return 0;
}

}  // namespace googly
