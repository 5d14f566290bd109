// Scene load, one headless frame of a level, a store write, a whole solution.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/Engine.h"
#include "engine/driver/InputDriver.h"
#include "engine/scene/SceneLoader.h"

namespace googly {
namespace {

std::unique_ptr<Engine> MakeEngine() {
    GlobalLog().SetQuiet(true);
    return std::make_unique<Engine>(GOOGLY_ASSETS_DIR, EngineServices{});
}

// LoadScene only notes the request and the Frame after it does the work, so both are timed
// together: clearing the previous scene, building the new one and running its first frame.
void BM_LoadLevelScene(benchmark::State& state) {
    auto engine = MakeEngine();
    const int level = static_cast<int>(state.range(0));
    for (auto _ : state) {
        engine->LoadScene(level);
        engine->Frame(1.0f / 60.0f);
    }
}
BENCHMARK(BM_LoadLevelScene)->Arg(9)->Unit(benchmark::kMicrosecond);

void BM_LevelFrame(benchmark::State& state) {
    auto engine = MakeEngine();
    engine->LoadScene(static_cast<int>(state.range(0)));
    // Run untimed, because this frame carries the load and the scripts' Start; the loop then
    // measures frames of a scene already running.
    engine->Frame(1.0f / 60.0f);
    for (auto _ : state) engine->Frame(1.0f / 60.0f);
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LevelFrame)->Arg(9)->Unit(benchmark::kMicrosecond);

void BM_PlaySolution(benchmark::State& state) {
    auto engine = MakeEngine();
    const int level = static_cast<int>(state.range(0));
    // Looked up once before the loop, so finding the solution's words is not part of the time.
    const auto words = engine->loader().InputWords(engine->sceneList()[level].file, "solve");
    int64_t frames = 0;
    for (auto _ : state) {
        InputDriver driver(*engine);
        engine->LoadScene(level);
        // The requested load takes effect in this frame, so the level stands before the first word
        // is played.
        driver.Frames(1);
        driver.RunAll(words);
        frames += driver.framesRun();
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlaySolution)->Arg(9)->Unit(benchmark::kMillisecond);

void BM_StoreWrite(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "googly-bench-store";
    std::filesystem::create_directories(dir);
    auto store = OpenSqliteStore((dir / "prefs.sqlite").string());
    int i = 0;
    // The value grows with each pass, so no write repeats the one before it.
    for (auto _ : state) store->SetInt("levelAt", ++i);
    // The store is let go before its directory is deleted beneath it.
    store.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace googly
