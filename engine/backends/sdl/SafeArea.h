#pragma once
#include "engine/core/Math.h"

namespace googly {

// Where the 800 x 600 reference canvas lands in a drawable of any shape: the
// largest centred 4:3 area; the rest shows more background.
struct SafeArea {
    float x = 0, y = 0;  // top-left corner in drawable pixels (y down)
    float w = 0, h = 0;
    float scale = 1;  // drawable pixels per canvas unit
};

SafeArea SafeAreaOf(Vec2 drawablePixels);

// Canvas units (origin centre, y up) to drawable pixels (origin top-left, y down) and back.
Vec2 CanvasToPixel(Vec2 canvas, Vec2 drawablePixels);
Vec2 PixelToCanvas(Vec2 pixel, Vec2 drawablePixels);

// A window point (SDL's logical units, y down) to the engine's screen space
// (drawable pixels, origin bottom-left, y up) and back. The two sizes differ on
// high-DPI displays.
Vec2 WindowToScreen(Vec2 windowPoint, Vec2 windowSize, Vec2 drawablePixels);
Vec2 ScreenToWindow(Vec2 screen, Vec2 windowSize, Vec2 drawablePixels);

}  // namespace googly
