#pragma once
#include <algorithm>
#include <vector>

#include "engine/Engine.h"
#include "engine/backends/sdl/SdlInput.h"

namespace googly {

// A window's logic clock: whole 1/60 s engine frames for the real time that
// passed, as the headless runner steps, so frame counters mean the same everywhere.
class LogicClock {
public:
    static constexpr float kStep = 1.0f / 60.0f;
    static constexpr int kMaxStepsPerFrame = 5;  // catch-up cap after a stall

    // Runs the frames due after `elapsed` more real seconds; how many it ran.
    int Advance(double elapsed, Engine& engine, SdlInputMapper& mapper) {
        pending_ += std::min(0.25, elapsed);
        int steps = 0;
        for (; pending_ >= kStep - 1e-6 && steps < kMaxStepsPerFrame; ++steps) {
            std::vector<RawInput> due;
            mapper.BeginFrame(due);
            for (const RawInput& r : due) engine.QueueInput(r);
            const int scene = engine.sceneSerial();
            engine.Frame(kStep);
            if (engine.sceneSerial() != scene) mapper.SceneLoaded();
            pending_ -= kStep;
        }
        // After a stall the game slows down rather than racing to catch up.
        if (pending_ >= kStep) pending_ = 0;
        return steps;
    }
    // Real time already owed to the next frame.
    double pending() const { return pending_; }

private:
    double pending_ = kStep;  // the first frame runs at once
};

}  // namespace googly
