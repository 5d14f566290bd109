#pragma once
#include <map>

#include "engine/core/Math.h"

namespace googly {

class Engine;
class Input;
class SceneObject;

// The touch way through a motion level: a stroke of one finger that starts
// on an area and travels far enough along an axis, read from the raw touches
// so the area needs no button. Each touch makes at most one flick.
class Flick {
public:
    // Canvas units a finger must travel along the axis, and by how much that
    // must outweigh its travel across it.
    static constexpr float kDistance = 60;
    static constexpr float kStraightness = 2;

    // This frame's touches: +1 or -1 (the stroke's sense along `axis`) once
    // a touch that began on `area` has gone far enough, otherwise 0.
    int Read(const Engine& engine, const Input& input, const SceneObject* area, Vec2 axis);

private:
    std::map<int, Vec2> starts_;  // finger id -> canvas point where it began on the area
};

}  // namespace googly
