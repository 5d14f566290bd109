#include "game/audio/SoundCue.h"

#include "game/audio/SoundManager.h"

namespace googly {

// Through the run's sound service, so the sound switch's mute holds.
void SoundCue::Play(const std::string& name) { PlaySound(*this, name); }

void SoundCue::describe(ScriptClass<SoundCue>& c) { c.handler("Play", &SoundCue::Play); }

GOOGLY_REGISTER_SCRIPT(SoundCue);

}  // namespace googly
