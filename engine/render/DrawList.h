#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Ui.h"

namespace googly {

class SceneObject;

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
    bool tiled = false;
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
    // The scene object drawn (none for overlays), so a check can read the
    // layout from what is drawn; valid while its scene is loaded.
    const SceneObject* source = nullptr;

    bool operator==(const DrawCommand&) const = default;
};

using DrawList = std::vector<DrawCommand>;

// For overlays drawn without scene objects (help, ad cards): a plain rectangle and a text.
inline DrawCommand RectCommand(Vec2 centre, Vec2 size, Color color) {
    DrawCommand c;
    c.centre = centre;
    c.size = size;
    c.color = color;
    return c;
}

inline DrawCommand TextCommand(Vec2 centre, Vec2 size, const std::string& text, float fontSize, Color color,
                               TextAlign align = TextAlign::Center, bool bold = false) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Text;
    c.centre = centre;
    c.size = size;
    c.text = text;
    c.fontSize = fontSize;
    c.color = color;
    c.align = align;
    c.bold = bold;
    return c;
}

}  // namespace googly
