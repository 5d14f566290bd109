/*
 * Turns raw touches into flicks by remembering where each finger began on the area and measuring
 * its travel from there on later frames. That memory lives between calls, so Read has to see every
 * frame's touches.
 */
#include "game/puzzles/gesture/Flick.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Ui.h"

namespace googly {

int Flick::Read(const Engine& engine, const Input& input, const SceneObject* area, Vec2 axis) {
    const auto* rect = area ? area->Get<RectTransform>() : nullptr;
    if (!rect || !area->activeInHierarchy()) {
        // A stroke begun before the area was hidden must not finish once it is back.
        starts_.clear();
        return 0;
    }
    int sense = 0;
    for (int i = 0; i < input.touchCount(); ++i) {
        const Touch& t = input.GetTouch(i);
        const Vec2 at = engine.ScreenToCanvas(t.position);
        if (t.phase == TouchPhase::Began) {
            if (rect->Contains(at)) starts_[t.fingerId] = at;
            continue;
        }
        auto start = starts_.find(t.fingerId);
        if (start == starts_.end()) continue;
        const Vec2 d = at - start->second;
        const float along = d.x * axis.x + d.y * axis.y;
        const float across = std::fabs(d.x * axis.y - d.y * axis.x);
        // For axis (1, 0), travel (70, 30) passes, while (70, 40) would need 80 along.
        if (std::fabs(along) >= kDistance && std::fabs(along) >= kStraightness * across) {
            sense = along > 0 ? 1 : -1;
            starts_.erase(start);
        } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            starts_.erase(start);
        }
    }
    return sense;
}

}  // namespace googly
