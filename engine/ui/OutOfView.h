#pragma once

namespace googly {

class SceneObject;

// A panel, window or shade waiting outside the 4:3 safe area for its animation
// to slide it in. Wider and taller screens would otherwise show it, so it is
// neither drawn nor hit until some of it is inside.
bool ParkedOutOfView(const SceneObject& o);

}  // namespace googly
