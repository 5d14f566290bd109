#pragma once
#include <string>

#include "engine/scene/ScriptRegistry.h"

namespace googly {

// Lets a scene play a named sound from a binding (an animation's event, a
// control). Bindings cannot name the scene's own SoundManager: that copy
// removes itself when the run's one already exists.
class SoundCue : public Script {
public:
    void Play(const std::string& name);
    static void describe(ScriptClass<SoundCue>& c);
};

}  // namespace googly
