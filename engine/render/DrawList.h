#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Ui.h"

namespace googly {

// One thing to draw, in canvas units (origin at the centre, y up). Backends map
// the canvas onto the screen; later commands are drawn on top.
struct DrawCommand {
    enum class Kind { Image, Text, Line };
    Kind kind = Kind::Image;
    Vec2 centre;
    Vec2 size;
    float rotation = 0;  // degrees, counter-clockwise
    bool flipX = false, flipY = false;
    Color color;
    // Image
    std::string sprite;
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::None;
    bool preserveAspect = false;
    // Image drawn only where a mask of the same group is stamped (0: no mask).
    int maskGroup = 0;
    bool isMask = false;
    // Text
    std::string text;
    float fontSize = 32;
    TextAlign align = TextAlign::Center;
    bool bold = false;
    // Line: points in canvas units
    std::vector<Vec2> points;
    float width = 1;
};

using DrawList = std::vector<DrawCommand>;

}  // namespace googly
