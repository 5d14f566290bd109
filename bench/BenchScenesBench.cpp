// The bench workloads (the same screens built in other engines): a headless
// frame, and a drawn frame whose one changing label is laid out anew each time.
#include <benchmark/benchmark.h>

#include "app/Screenshot.h"
#include "engine/backends/sdl/Offscreen.h"
#include "engine/driver/InputDriver.h"

namespace googly {
namespace {

std::unique_ptr<Engine> BenchScene(const char* name) {
    GlobalLog().SetQuiet(true);
    auto engine = std::make_unique<Engine>(GOOGLY_ASSETS_DIR, EngineServices{});
    engine->SetScreenSize({800, 600});
    engine->LoadScene(name);
    engine->Frame(1.0f / 60.0f);
    return engine;
}

void BM_BenchSceneFrame(benchmark::State& state, const char* name) {
    auto engine = BenchScene(name);
    for (auto _ : state) engine->Frame(1.0f / 60.0f);
}
BENCHMARK_CAPTURE(BM_BenchSceneFrame, ui, "bench_ui")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BenchSceneFrame, physics, "bench_physics")->Unit(benchmark::kMicrosecond);

void BM_BenchSceneDrawSoftware(benchmark::State& state, const char* name) {
    auto engine = BenchScene(name);
    Offscreen out(800, 600, GameRendererOptions(GOOGLY_ASSETS_DIR));
    out.Draw(engine->BuildDrawList());
    for (auto _ : state) {
        engine->Frame(1.0f / 60.0f);
        out.Draw(engine->BuildDrawList());
    }
}
BENCHMARK_CAPTURE(BM_BenchSceneDrawSoftware, ui, "bench_ui")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace googly
