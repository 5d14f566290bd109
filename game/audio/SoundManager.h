#pragma once
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/scene/ScriptRegistry.h"

namespace googly {

// One named sound effect of the table. Not a script: a record the scene fills in.
struct Sound {
    std::string name;
    std::string clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    AudioSource* source = nullptr;  // made at creation, not set by the scene
};

// Plays named sound effects. One per run, kept alive, so a click started just
// before a scene change plays to its end.
class SoundManager : public Script {
public:
    static SoundManager* soundManager;  // the shared instance
    std::vector<Sound> sounds;

    void Awake() override;

    void Play(const std::string& name);
    void Mute(const std::string& name);
    void UnMute(const std::string& name);

    static void describe(ScriptClass<SoundManager>& c);

private:
    Sound* Lookup(const std::string& name);
};

// Callers look the service up at each call; none in the scene means no sound.
void PlaySound(const Script& caller, const std::string& name);

template <>
struct FieldCodec<Sound> {
    static void Set(Sound& f, const Json& v, RefResolver& r, const std::string& p);
};

}  // namespace googly
