#include "game/puzzles/gesture/PinchZoom.h"

#include "engine/input/Input.h"

namespace googly {

namespace {

// Not std::clamp: a scene may set the limits the wrong way round, and then
// the upper limit wins rather than anything undefined.
float Limit(float v, float lo, float hi) {
    if (v < lo) v = lo;
    if (v > hi) v = hi;
    return v;
}

}  // namespace

void PinchZoom::Zoom(float increment) {
    if (!obj) return;
    const Vec3 s = obj->transform.localScale();
    obj->transform.SetLocalScale(
        {Limit(s.x - increment, zoomOutMin, zoomOutMax), Limit(s.y - increment, zoomOutMin, zoomOutMax), 0});
}

void PinchZoom::Update() {
    if (input().touchCount() == 2) {
        const Touch& t0 = input().GetTouch(0);
        const Touch& t1 = input().GetTouch(1);
        float before = ((t0.position - t0.deltaPosition) - (t1.position - t1.deltaPosition)).length();
        float now = (t0.position - t1.position).length();
        // Fingers 100 px further apart grow the scale by 1.
        Zoom((now - before) * -0.01f);
    }
    // Runs with no wheel too, so the scale sits inside the limits from the first frame.
    Zoom(input().mouseScrollDelta());
    Check();
}

}  // namespace googly
