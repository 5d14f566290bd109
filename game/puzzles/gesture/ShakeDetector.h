#pragma once
#include "engine/core/Math.h"
#include "engine/scene/ScriptRegistry.h"
#include "game/core/GameManager.h"

namespace googly {

// Shared by the shake levels. A low-pass filter follows gravity and slow
// tilting; a frame whose reading leaves the filtered value by 2 g or more is a
// shake. No latch: every such frame runs the level's effect and wins again.
class ShakeDetector : public Script {
public:
    void Start() override;
    void Update() override;

protected:
    // The level's own effect, before the win is raised.
    virtual void OnShake() = 0;

private:
    float accelerometerUpdateInterval = 1.0f / 60.0f;
    float lowPassKernelWidthInSeconds = 1.0f;
    float shakeDetectionThreshold = 2.0f;  // squared at start
    float lowPassFilterFactor = 0;
    Vec3 lowPassValue;
    GameManager* gameManager = nullptr;
};

}  // namespace googly
