#include "game/puzzles/gesture/ShakeDetector.h"

#include <algorithm>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"

namespace googly {

void ShakeDetector::Start() {
    lowPassFilterFactor = accelerometerUpdateInterval / lowPassKernelWidthInSeconds;
    shakeDetectionThreshold *= shakeDetectionThreshold;
    // Whatever gravity the phone feels at the start is not a shake.
    lowPassValue = input().acceleration();
    gameManager = FindFirst<GameManager>();
}

void ShakeDetector::Update() {
    const Vec3 a = input().acceleration();
    const float t = std::clamp(lowPassFilterFactor, 0.0f, 1.0f);
    lowPassValue = lowPassValue + (a - lowPassValue) * t;
    const Vec3 d = a - lowPassValue;
    if (d.x * d.x + d.y * d.y + d.z * d.z < shakeDetectionThreshold) return;

    OnShake();
    if (gameManager) gameManager->isGameComplete = true;
    std::ostringstream line;
    line << "Shake event detected at time " << static_cast<float>(time().time);
    log().Debug(line.str());
}

}  // namespace googly
