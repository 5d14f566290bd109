/*
 * Runs the engine without a window, either to play one run or to check the scenes of the list.
 * Playing hands the start scene and options to PlayRun, then prints the state if wanted and saves.
 * Checking stops at the first scene that throws. Both report their result as the exit code.
 */
#include "app/HeadlessRun.h"

#include <iostream>

#include "app/GameServices.h"
#include "app/PlayRun.h"
#include "engine/driver/InputDriver.h"
#include "engine/scene/SceneListCheck.h"
#include "engine/scene/SceneLoader.h"
#include "engine/store/PreferenceStore.h"
#include "game/core/GameManager.h"

namespace googly {

int RunHeadless(const Options& options, const std::string& assetsDir) {
    Engine engine(assetsDir, MakeGameServices(options, assetsDir));
    engine.SetHeadless(true);
    const int start = StartScene(engine, options);
    if (options.sizeGiven) engine.SetScreenSize({float(options.width), float(options.height)});
    InputDriver driver(engine);
    PlayRun(engine, options, driver, start);
    // The state goes out before the save, so it is printed even when saving fails.
    if (options.printState || options.playSolution) std::cout << StateJson(engine).dump() << std::endl;
    return engine.store().SaveAll() ? 0 : 3;  // 3: some progress did not reach the disk
}

int RunValidate(const std::string& assetsDir) {
    Engine engine(assetsDir, EngineServices{});
    GlobalLog().SetQuiet(true);
    const auto& list = engine.sceneList();
    // Outside the try below: a list that cannot start the game throws to the caller, without a
    // scene number.
    CheckSceneListCanStart(list, engine.loader().ScenePath("scenes.json"));
    for (size_t i = 0; i < list.size(); ++i) {
        try {
            engine.LoadScene(static_cast<int>(i));
            engine.Frame(1.0f / 60.0f);
            // The words are dropped; these calls are made for what they throw on bad data.
            engine.loader().InputWords(list[i].file, "solve");
            engine.loader().InputWords(list[i].file, "fail");
            engine.loader().TouchWords(list[i].file);
        } catch (const std::exception& e) {
            std::cerr << "invalid scene " << i << " (" << list[i].name << "): " << e.what() << "\n";
            return 1;
        }
    }
    std::cout << list.size() << " scenes are valid\n";
    return 0;
}

}  // namespace googly
