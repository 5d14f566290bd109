/*
 * Turns a table of named sounds into audio sources and plays or mutes them by name. Awake makes
 * one source per entry, so the table has to be filled before it runs. Play, Mute and UnMute all go
 * through Lookup, and an unknown name does nothing. Other scripts come in through PlaySound, while
 * FieldCodec reads an entry from JSON and checks its ranges.
 */
#include "game/audio/SoundManager.h"

#include <algorithm>

#include "engine/store/PreferenceStore.h"
#include "game/core/PrefKeys.h"

namespace googly {

SoundManager* SoundManager::soundManager = nullptr;

void SoundManager::Awake() {
    // When this returns false no sources are made, so every name looked up on this copy comes back
    // null.
    if (!KeepForRun(soundManager)) return;
    // The player's sound switch holds wherever the run starts, not only from the menu.
    const bool muted = store().GetInt(prefs::kIsSound, 1) == 0;
    // Taken by reference so that the source pointer lands in the table itself, not in a copy.
    for (Sound& s : sounds) {
        AudioSource& a = object()->Add<AudioSource>();
        a.clip = s.clip;
        a.volume = s.volume;
        a.pitch = s.pitch;
        a.mute = muted;
        s.source = &a;
    }
}

Sound* SoundManager::Lookup(const std::string& name) {
    auto it = std::find_if(sounds.begin(), sounds.end(), [&](const Sound& s) { return s.name == name; });
    // An entry without a source counts as unknown, so callers need only one null check. Among
    // duplicate names only the first entry is considered.
    return it == sounds.end() || !it->source ? nullptr : &*it;
}

void SoundManager::Play(const std::string& name) {
    if (Sound* s = Lookup(name)) s->source->Play();
}

void SoundManager::Mute(const std::string& name) {
    if (Sound* s = Lookup(name)) s->source->mute = true;
}

void SoundManager::UnMute(const std::string& name) {
    if (Sound* s = Lookup(name)) s->source->mute = false;
}

void PlaySound(const Script& caller, const std::string& name) {
    if (SoundManager* m = caller.FindFirst<SoundManager>()) m->Play(name);
}

// Keys left out keep what f already holds, such as volume 1 and pitch 1 in a fresh Sound.
void FieldCodec<Sound>::Set(Sound& f, const Json& v, RefResolver& r, const std::string& p) {
    if (!v.is_object()) r.Fail(p, "expected {name, clip, volume, pitch}");
    for (auto it = v.begin(); it != v.end(); ++it) {
        const std::string& k = it.key();
        const std::string kp = p + "." + k;
        if (k == "name") FieldCodec<std::string>::Set(f.name, it.value(), r, kp);
        else if (k == "clip") FieldCodec<std::string>::Set(f.clip, it.value(), r, kp);
        else if (k == "volume") FieldCodec<float>::Set(f.volume, it.value(), r, kp);
        else if (k == "pitch") FieldCodec<float>::Set(f.pitch, it.value(), r, kp);
        else r.Fail(kp, "unknown key of a sound");
    }
    // The editor's sliders keep these in range; a hand-written file may not.
    if (f.volume < 0 || f.volume > 1) r.Fail(p + ".volume", "expected 0 to 1");
    if (f.pitch < 0.1f || f.pitch > 3) r.Fail(p + ".pitch", "expected 0.1 to 3");
}

void SoundManager::describe(ScriptClass<SoundManager>& c) {
    c.field("sounds", &SoundManager::sounds)
        .handler("Play", &SoundManager::Play)
        .handler("Mute", &SoundManager::Mute)
        .handler("UnMute", &SoundManager::UnMute);
}

GOOGLY_REGISTER_SCRIPT(SoundManager);

}  // namespace googly
