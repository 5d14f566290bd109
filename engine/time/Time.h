#pragma once
#include <cstdint>

namespace googly {

// Frame time as scripts see it. Scaled values stop when timeScale is 0.
struct Time {
    float deltaTime = 0;          // scaled seconds of this frame
    float unscaledDeltaTime = 0;  // real seconds of this frame
    double time = 0;              // scaled seconds since start
    double unscaledTime = 0;
    float timeScale = 1;
    int64_t frameCount = 0;
    static constexpr float fixedDeltaTime = 0.02f;
};

}  // namespace googly
