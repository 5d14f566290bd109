// Drawing a level frame with the software renderer (what screenshots use and
// the slowest window path), warm and from cold caches, and making the music.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "app/Screenshot.h"
#include "engine/backends/sdl/Offscreen.h"
#include "engine/backends/sdl/SdlAudio.h"
#include "engine/driver/InputDriver.h"
#include "tools/music/MusicSynth.h"

namespace googly {
namespace {

DrawList LevelFrame(int level, Vec2 size) {
    GlobalLog().SetQuiet(true);
    Engine engine(GOOGLY_ASSETS_DIR, EngineServices{});
    engine.SetScreenSize(size);
    engine.LoadScene(level);
    InputDriver(engine).Frames(60);
    return engine.BuildDrawList();
}

// A steady frame: every sprite and label already rasterised at its size.
void BM_DrawLevelFrameSoftware(benchmark::State& state) {
    const int w = static_cast<int>(state.range(1)), h = w * 3 / 4;
    const DrawList list = LevelFrame(static_cast<int>(state.range(0)), {float(w), float(h)});
    Offscreen out(w, h, GameRendererOptions(GOOGLY_ASSETS_DIR));
    out.Draw(list);
    for (auto _ : state) out.Draw(list);
    state.counters["commands"] = static_cast<double>(list.size());
}
BENCHMARK(BM_DrawLevelFrameSoftware)->Args({1, 800})->Args({9, 800})->Args({1, 1600})->Unit(benchmark::kMillisecond);

// A scene's first frame: every SVG rasterised and every label laid out.
void BM_FirstDrawSoftware(benchmark::State& state) {
    const DrawList list = LevelFrame(static_cast<int>(state.range(0)), {800, 600});
    for (auto _ : state) {
        Offscreen out(800, 600, GameRendererOptions(GOOGLY_ASSETS_DIR));
        out.Draw(list);
    }
}
BENCHMARK(BM_FirstDrawSoftware)->Arg(1)->Arg(9)->Unit(benchmark::kMillisecond);

// What a start used to spend making the music, against reading the rendered
// file now (the mixer open on SDL's dummy driver, as the file is decoded to its format).
void BM_SynthMusic(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(SynthMusic());
}
BENCHMARK(BM_SynthMusic)->Unit(benchmark::kMillisecond);

void BM_ReadMusicFile(benchmark::State& state) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::unique_ptr<AudioDevice> mixer = MixerAudioDevice::Open(GOOGLY_ASSETS_DIR);
    for (auto _ : state) benchmark::DoNotOptimize(ClipSamples(GOOGLY_ASSETS_DIR, "music"));
}
BENCHMARK(BM_ReadMusicFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace googly
