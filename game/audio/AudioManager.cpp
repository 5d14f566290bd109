/*
 * Keeps the music source's mute in step with the stored music switch: each Update fetches the
 * AudioSource from its own object, then MusicButton applies the preference through the shared
 * instance.
 */
#include "game/audio/AudioManager.h"

#include "engine/store/PreferenceStore.h"
#include "game/core/PrefKeys.h"

namespace googly {

AudioManager* AudioManager::audioManager = nullptr;

void AudioManager::Awake() { KeepForRun(audioManager); }

void AudioManager::Update() {
    musicSource = object()->Get<AudioSource>();
    MusicButton();
}

void AudioManager::MusicButton() {
    if (!audioManager || !audioManager->musicSource) return;
    // With nothing stored the default 1 leaves the music on; any other value mutes it.
    audioManager->musicSource->mute = store().GetInt(prefs::kIsMusic, 1) != 1;
}

void AudioManager::describe(ScriptClass<AudioManager>& c) {
    c.field("musicSource", &AudioManager::musicSource).handler("MusicButton", &AudioManager::MusicButton);
}

GOOGLY_REGISTER_SCRIPT(AudioManager);

}  // namespace googly
