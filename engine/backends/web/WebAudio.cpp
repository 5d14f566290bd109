/*
 * Plays the game's sounds through SDL_mixer, building each clip at each pitch the first time it is
 * asked for and keeping it until the device closes. Play hands out a rising handle, recorded in
 * two tables: handle to channel, and channel to its latest handle. Calls that take a handle reach
 * the mixer only while both tables agree, so a handle left from a finished sound cannot touch the
 * channel's next one.
 */
#include "engine/backends/web/WebAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/backends/sdl/ClipSynth.h"
#include "engine/core/Log.h"

namespace googly {

std::unique_ptr<AudioDevice> WebAudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(kClipRate, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        GlobalLog().Error(std::string("no sound in this browser (") + SDL_GetError() + "); the game runs silently");
        return std::make_unique<SilentAudioDevice>();
    }
    auto d = std::unique_ptr<WebAudioDevice>(new WebAudioDevice());
    d->owner_.assign(static_cast<size_t>(Mix_AllocateChannels(16)), -1);
    return d;
}

WebAudioDevice::~WebAudioDevice() {
    Mix_HaltChannel(-1);
    // Channels play straight from these chunks, so they are halted first; the chunks go before the
    // mixer closes.
    for (auto& [k, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* WebAudioDevice::Chunk(const std::string& clip, float pitch) {
    // Pitch is rounded to hundredths so that near-equal pitches share a chunk: 1.004 gives 100,
    // the same key as 1.0.
    const int cents = static_cast<int>(std::lround(std::clamp(pitch, 0.1f, 3.0f) * 100));
    const std::string key = clip + "@" + std::to_string(cents);
    if (auto it = chunks_.find(key); it != chunks_.end()) return it->second;
    auto s = samples_.find(clip);
    if (s == samples_.end()) s = samples_.emplace(clip, SynthClip(clip)).first;
    Mix_Chunk* c = nullptr;
    if (s->second.empty()) {
        GlobalLog().Error("no sound clip named '" + clip + "'");
    } else {
        const std::vector<uint8_t> wav = WavBytes(Repitch(s->second, cents / 100.0f));
        c = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
        if (!c) GlobalLog().Error("cannot load sound clip '" + clip + "': " + Mix_GetError());
    }
    // A failure is kept too, as null, so the same clip and pitch is logged once and later calls
    // return at the lookup.
    return chunks_[key] = c;
}

int WebAudioDevice::ChannelOf(int handle) const {
    auto it = channels_.find(handle);
    if (it == channels_.end()) return -1;
    const int ch = it->second;
    // If handle 3 ended on channel 0 and handle 7 took it over, owner_[0] is 7 and handle 3 yields
    // -1.
    return ch >= 0 && ch < static_cast<int>(owner_.size()) && owner_[ch] == handle ? ch : -1;
}

int WebAudioDevice::Play(const AudioSource& source) {
    Mix_Chunk* c = Chunk(source.clip, source.pitch);
    if (!c) return -1;
    int ch = Mix_PlayChannel(-1, c, source.loop ? -1 : 0);
    if (ch < 0) {
        // With every channel busy the pool doubles, 16 to 32 at first, and the sound is tried once
        // more.
        owner_.resize(static_cast<size_t>(Mix_AllocateChannels(static_cast<int>(owner_.size()) * 2)), -1);
        ch = Mix_PlayChannel(-1, c, source.loop ? -1 : 0);
        if (ch < 0) return -1;
    }
    Mix_Volume(ch, source.mute ? 0 : static_cast<int>(std::lround(std::clamp(source.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    const int handle = nextHandle_++;
    if (ch >= static_cast<int>(owner_.size())) owner_.resize(static_cast<size_t>(ch) + 1, -1);
    owner_[ch] = handle;
    channels_[handle] = ch;
    return handle;
}

void WebAudioDevice::Stop(int handle) {
    if (int ch = ChannelOf(handle); ch >= 0) {
        Mix_HaltChannel(ch);
        owner_[ch] = -1;
    }
    channels_.erase(handle);
}

bool WebAudioDevice::IsPlaying(int handle) const {
    const int ch = ChannelOf(handle);
    return ch >= 0 && Mix_Playing(ch);
}

void WebAudioDevice::Update(int handle, const AudioSource& source) {
    // Only volume and mute reach a sound already playing; pitch, clip and loop are fixed by Play.
    if (int ch = ChannelOf(handle); ch >= 0)
        Mix_Volume(ch, source.mute ? 0 : static_cast<int>(std::lround(std::clamp(source.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void WebAudioDevice::Tick(float) {
    for (auto it = channels_.begin(); it != channels_.end();) {
        const int ch = ChannelOf(it->first);
        // SDL_mixer counts a paused channel as playing, so handles survive a pause.
        if (ch < 0 || !Mix_Playing(ch)) {
            if (ch >= 0) owner_[ch] = -1;
            it = channels_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace googly
