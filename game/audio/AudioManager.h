#pragma once
#include "engine/audio/Audio.h"
#include "engine/scene/ScriptRegistry.h"

namespace googly {

// Owns the music. One per run, kept alive, so the music runs on from menu to
// level; its mute follows "isMusic" every frame, whoever writes it.
class AudioManager : public Script {
public:
    static AudioManager* audioManager;  // the shared instance
    AudioSource* musicSource = nullptr;

    void Awake() override;
    void Update() override;
    void MusicButton();

    static void describe(ScriptClass<AudioManager>& c);
};

}  // namespace googly
