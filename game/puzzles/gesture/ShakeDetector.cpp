/*
 * Follows the accelerometer with a running average and also reads finger flicks; either can lead
 * to Shaken, which runs the level's OnShake before setting the win flag. Start prepares the filter
 * factor, threshold and axis that Update relies on.
 */
#include "game/puzzles/gesture/ShakeDetector.h"

#include <algorithm>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"

namespace googly {

void ShakeDetector::Start() {
    lowPassFilterFactor = accelerometerUpdateInterval / lowPassKernelWidthInSeconds;
    // Squared once, 2 becomes 4, so Update can compare squared lengths without a root.
    shakeDetectionThreshold *= shakeDetectionThreshold;
    // Whatever gravity the phone feels at the start is not a shake.
    lowPassValue = input().acceleration();
    if (flickAxis.length() > 0) flickAxis = flickAxis / flickAxis.length();
    gameManager = FindFirst<GameManager>();
}

void ShakeDetector::Update() {
    const Vec3 a = input().acceleration();
    const float t = std::clamp(lowPassFilterFactor, 0.0f, 1.0f);
    // With the default factor, each frame closes a sixtieth of the gap.
    lowPassValue = lowPassValue + (a - lowPassValue) * t;
    const Vec3 d = a - lowPassValue;
    const int flicked = flick.Read(engine(), input(), flickArea, flickAxis);
    if (flicked > 0 || (flicked < 0 && flickEitherWay)) Shaken();
    if (d.x * d.x + d.y * d.y + d.z * d.z < shakeDetectionThreshold) return;

    Shaken();
    std::ostringstream line;
    line << "Shake event detected at time " << static_cast<float>(time().time);
    log().Debug(line.str());
}

void ShakeDetector::Shaken() {
    OnShake();
    if (gameManager) gameManager->isGameComplete = true;
}

}  // namespace googly
