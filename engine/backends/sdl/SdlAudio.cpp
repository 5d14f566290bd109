/*
 * Plays clips through SDL_mixer. A clip name becomes samples, made ahead on workers or on first
 * use, then a chunk for one pitch, then a sound on a mixer channel. Callers hold handles, not
 * channels, because the mixer reuses channels: channels_ maps a handle to its channel, owner_ maps
 * back, and a handle counts only while both agree. Open must succeed in starting the mixer before
 * any clip is made, since decoding files depends on its output format.
 */
#include "engine/backends/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <system_error>

#include "engine/backends/sdl/ClipSynth.h"
#include "engine/core/Log.h"

namespace googly {

namespace {

bool OpenMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(kClipRate, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // Undoes the subsystem start, so a second attempt can begin afresh with another driver.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// A clip name from a scene names a file only when it is a plain word.
bool PlainClipName(const std::string& name) {
    // Neither a slash nor a dot gets through, so the path built from the name stays inside the
    // audio folder. Capitals are refused too.
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

int MixVolume(const AudioSource& s) {
    // The mixer's scale ends at 128, so volume 0.5 becomes 64; values outside 0 to 1 are clamped
    // first.
    return s.mute ? 0 : static_cast<int>(std::lround(std::clamp(s.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::vector<int16_t> ClipSamples(const std::string& assetsDir, const std::string& name) {
    // Synthesised names win, so a file with the same name as one of them is not read. A missing
    // file yields no samples without a log entry; one that exists but cannot be decoded is logged.
    std::vector<int16_t> samples = SynthClip(name);
    if (!samples.empty() || !PlainClipName(name)) return samples;
    const std::string file = assetsDir + "/audio/" + name + ".ogg";
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return samples;
    Mix_Chunk* c = Mix_LoadWAV_RW(rw, 1);
    if (!c) {
        GlobalLog().Error("cannot read sound file " + file + ": " + Mix_GetError());
        return samples;
    }
    // The mixer hands back its own format: 16-bit stereo frames; the channels are alike.
    const auto* frames = reinterpret_cast<const int16_t*>(c->abuf);
    // alen counts bytes and a stereo frame takes four, so 400 bytes give 100 samples; only the
    // left channel is kept.
    samples.resize(c->alen / 4);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = frames[2 * i];
    Mix_FreeChunk(c);
    return samples;
}

std::unique_ptr<AudioDevice> MixerAudioDevice::Open(const std::string& assetsDir) {
    if (!OpenMixer()) {
        // Copied before the second attempt, which could replace the error text.
        const std::string why = Mix_GetError();
        // SDL's dummy driver makes no sound but still consumes audio, so sounds end on time. Only
        // if that fails too does the engine's silent device take over.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!OpenMixer()) {
            GlobalLog().Error("no sound (" + why + "); the game runs silently");
            return std::make_unique<SilentAudioDevice>();
        }
        GlobalLog().Error("no sound device (" + why + "); the game runs silently");
    }
    auto d = std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice());
    d->assetsDir_ = assetsDir;
    d->owner_.assign(static_cast<size_t>(Mix_AllocateChannels(16)), -1);
    for (const char* clip : {"music", "applause", "click", "win", "wrong"}) {
        // Both strings are captured by value because the worker may run after Open has returned.
        auto make = [assetsDir, name = std::string(clip)] { return ClipSamples(assetsDir, name); };
#ifdef __EMSCRIPTEN__
        // No threads in the browser build (an async launch closes the page): made on first play.
        d->making_[clip] = std::async(std::launch::deferred, make).share();
#else
        try {
            d->making_[clip] = std::async(std::launch::async, make).share();
        } catch (const std::system_error&) {
            // Without a thread the clip is made inside the first get(), in the thread that plays
            // it.
            d->making_[clip] = std::async(std::launch::deferred, make).share();
        }
#endif
    }
    return d;
}

MixerAudioDevice::~MixerAudioDevice() {
    // A clip still being made must finish before the device goes; one never asked for is skipped.
    for (auto& [clip, f] : making_)
        if (f.wait_for(std::chrono::seconds(0)) != std::future_status::deferred) f.wait();
    // Channels stop before their chunks are freed, and the chunks are freed before the mixer
    // closes.
    Mix_HaltChannel(-1);
    for (auto& [k, c] : chunks_) Mix_FreeChunk(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioDevice::Chunk(const std::string& clip, float pitch) {
    // Pitch is rounded to hundredths so that close values share a chunk: 1.004 and 1.0 both use
    // "click@100". The clamp bounds how long a slowed clip can grow.
    const int cents = static_cast<int>(std::lround(std::clamp(pitch, 0.1f, 3.0f) * 100));
    const std::string key = clip + "@" + std::to_string(cents);
    if (auto it = chunks_.find(key); it != chunks_.end()) return it->second;
    auto s = samples_.find(clip);
    if (s == samples_.end()) {
        auto m = making_.find(clip);
        // get() waits if the worker is still busy, so an early first play can block here. Empty
        // results are stored as well, so an unknown name is not looked up again.
        s = samples_.emplace(clip, m != making_.end() ? m->second.get() : ClipSamples(assetsDir_, clip)).first;
    }
    if (s->second.empty()) {
        // Each unknown name is logged once, however often it is played.
        if (std::find(unknown_.begin(), unknown_.end(), clip) == unknown_.end()) {
            unknown_.push_back(clip);
            GlobalLog().Error("no sound clip named '" + clip +
                              "' (there are click, applause, win, wrong, locked and the files in " + assetsDir_ +
                              "/audio)");
        }
        return nullptr;
    }
    const std::vector<uint8_t> wav = WavBytes(Repitch(s->second, cents / 100.0f));
    Mix_Chunk* c = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!c) GlobalLog().Error("cannot load sound clip '" + clip + "': " + Mix_GetError());
    // A failed load is stored as null, so it is neither retried nor logged again.
    return chunks_[key] = c;
}

int MixerAudioDevice::ChannelOf(int handle) const {
    auto it = channels_.find(handle);
    if (it == channels_.end()) return -1;
    const int ch = it->second;
    // Guards against a reused channel: if handle 5 ended on channel 2 and handle 9 now plays
    // there, owner_[2] is 9 and handle 5 yields -1.
    return ch >= 0 && ch < static_cast<int>(owner_.size()) && owner_[ch] == handle ? ch : -1;
}

int MixerAudioDevice::Play(const AudioSource& source) {
    Mix_Chunk* c = Chunk(source.clip, source.pitch);
    if (!c) return -1;
    int ch = Mix_PlayChannel(-1, c, source.loop ? -1 : 0);
    // The channel count doubles, 16 to 32 at first, and owner_ grows with it, the new entries
    // marked -1 for unowned.
    if (ch < 0) {
        // Every channel busy: make room rather than drop the sound.
        owner_.resize(static_cast<size_t>(Mix_AllocateChannels(static_cast<int>(owner_.size()) * 2)), -1);
        ch = Mix_PlayChannel(-1, c, source.loop ? -1 : 0);
        if (ch < 0) return -1;
    }
    // Volume belongs to the channel and outlasts a sound, so it has to be set for each play.
    Mix_Volume(ch, MixVolume(source));
    const int handle = nextHandle_++;
    if (ch >= static_cast<int>(owner_.size())) owner_.resize(static_cast<size_t>(ch) + 1, -1);
    owner_[ch] = handle;
    channels_[handle] = ch;
    return handle;
}

void MixerAudioDevice::Stop(int handle) {
    if (int ch = ChannelOf(handle); ch >= 0) {
        Mix_HaltChannel(ch);
        owner_[ch] = -1;
    }
    // The handle is forgotten even when its channel has passed to a newer sound, which keeps
    // playing.
    channels_.erase(handle);
}

bool MixerAudioDevice::IsPlaying(int handle) const {
    const int ch = ChannelOf(handle);
    return ch >= 0 && Mix_Playing(ch);
}

void MixerAudioDevice::Update(int handle, const AudioSource& source) {
    // Only mute and volume act on a running sound; pitch is built into the chunk and takes effect
    // at the next Play.
    if (int ch = ChannelOf(handle); ch >= 0) Mix_Volume(ch, MixVolume(source));
}

void MixerAudioDevice::Tick(float) {
    // Forget sounds that have ended, so handles do not pile up.
    for (auto it = channels_.begin(); it != channels_.end();) {
        const int ch = ChannelOf(it->first);
        if (ch < 0 || !Mix_Playing(ch)) {
            // Released only if this handle still owns the channel, so a newer owner's entry stays
            // intact.
            if (ch >= 0) owner_[ch] = -1;
            it = channels_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace googly
