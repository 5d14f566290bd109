#pragma once
#include "engine/render/DrawList.h"

namespace googly {

class Engine;

// The scene's images, masks, texts and lines as draw commands, in drawing
// order; what is drawn over the scene comes from the engine's overlays.
DrawList SceneDrawList(const Engine& engine);

}  // namespace googly
