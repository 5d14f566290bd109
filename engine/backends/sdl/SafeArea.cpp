/*
 * Converts between canvas, drawable and window coordinates, all derived from the sizes passed in,
 * with no stored state.
 */
#include "engine/backends/sdl/SafeArea.h"

#include <algorithm>

namespace googly {

SafeArea SafeAreaOf(Vec2 d) {
    SafeArea a;
    // The tighter side decides: 1600 x 900 gives min(2, 1.5) = 1.5, so the area is 1200 x 900 with
    // 200 pixels left on each side.
    a.scale = std::min(d.x / kReferenceWidth, d.y / kReferenceHeight);
    a.w = kReferenceWidth * a.scale;
    a.h = kReferenceHeight * a.scale;
    a.x = (d.x - a.w) * 0.5f;
    a.y = (d.y - a.h) * 0.5f;
    return a;
}

Vec2 CanvasToPixel(Vec2 c, Vec2 d) {
    const float s = SafeAreaOf(d).scale;
    return {d.x * 0.5f + c.x * s, d.y * 0.5f - c.y * s};
}

Vec2 PixelToCanvas(Vec2 p, Vec2 d) {
    const float s = SafeAreaOf(d).scale;
    return {(p.x - d.x * 0.5f) / s, (d.y * 0.5f - p.y) / s};
}

Vec2 WindowToScreen(Vec2 w, Vec2 win, Vec2 d) {
    // A window side of zero falls back to a factor of 1, which avoids dividing by zero.
    const float sx = win.x > 0 ? d.x / win.x : 1, sy = win.y > 0 ? d.y / win.y : 1;
    return {w.x * sx, d.y - w.y * sy};
}

Vec2 ScreenToWindow(Vec2 s, Vec2 win, Vec2 d) {
    const float sx = win.x > 0 ? d.x / win.x : 1, sy = win.y > 0 ? d.y / win.y : 1;
    return {s.x / sx, (d.y - s.y) / sy};
}

}  // namespace googly
