#pragma once
#include "engine/core/Math.h"
#include "engine/scene/ScriptRegistry.h"
#include "game/core/GameManager.h"
#include "game/puzzles/gesture/Flick.h"

namespace googly {

// Shared by the shake levels. A low-pass filter follows gravity and slow
// tilting; a frame whose reading leaves the filtered value by 2 g or more is a
// shake. No latch: every such frame runs the level's effect and wins again.
// A level that sets `flickArea` is also shaken by a finger flicked from that
// area along `flickAxis` (either way along it when `flickEitherWay`), for
// players whose device has no motion sensor or cannot be shaken.
class ShakeDetector : public Script {
public:
    SceneObject* flickArea = nullptr;
    Vec2 flickAxis{0, 1};
    bool flickEitherWay = false;

    void Start() override;
    void Update() override;

protected:
    // The level's own effect, before the win is raised.
    virtual void OnShake() = 0;

    template <class T>
    static void describeFlick(ScriptClass<T>& c) {
        c.field("flickArea", static_cast<SceneObject * T::*>(&ShakeDetector::flickArea))
            .field("flickAxis", static_cast<Vec2 T::*>(&ShakeDetector::flickAxis))
            .field("flickEitherWay", static_cast<bool T::*>(&ShakeDetector::flickEitherWay));
    }

private:
    void Shaken();

    float accelerometerUpdateInterval = 1.0f / 60.0f;
    float lowPassKernelWidthInSeconds = 1.0f;
    float shakeDetectionThreshold = 2.0f;  // squared at start
    float lowPassFilterFactor = 0;
    Vec3 lowPassValue;
    Flick flick;
    GameManager* gameManager = nullptr;
};

}  // namespace googly
