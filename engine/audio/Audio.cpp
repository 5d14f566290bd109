/*
 * Lets a sound source play through the device the engine supplies, and gives a silent device that
 * only keeps counts and time. A source remembers the channel number its device returned and uses
 * it for later calls; -1 means it has none. On the silent device a sound that does not loop runs
 * out only as Tick is called.
 */
#include "engine/audio/Audio.h"

#include "engine/Engine.h"
#include "engine/scene/ComponentRegistry.h"

namespace googly {

// A looping channel would otherwise play on with no source left to stop it.
AudioSource::~AudioSource() {
    if (device && channel >= 0) device->Stop(channel);
}

void AudioSource::Play() {
    if (!device && object()) device = &object()->engine().audio();
    if (!device) return;
    if (channel >= 0) device->Stop(channel);
    channel = device->Play(*this);
}

void AudioSource::Stop() {
    if (device && channel >= 0) device->Stop(channel);
    channel = -1;
}

bool AudioSource::isPlaying() const { return device && channel >= 0 && device->IsPlaying(channel); }

float ClipSeconds(const std::string& clip) {
    if (clip == "applause") return 2.0f;
    if (clip == "music") return 16.0f;
    if (clip == "win") return 0.6f;
    if (clip == "wrong") return 0.26f;
    return 0.12f;
}

// Muted or zero-volume sounds are counted in playCount and take a channel, but stay out of the
// audible records. Stop and Tick clear a flag instead of erasing the entry, so a returned index
// keeps its meaning.
int SilentAudioDevice::Play(const AudioSource& s) {
    ++playCount;
    if (!s.mute && s.volume > 0) {
        ++audiblePlayCount;
        audibleClips.push_back(s.clip);
    }
    lastClip = s.clip;
    channels_.push_back({true, s.loop, ClipSeconds(s.clip), s.mute});
    return static_cast<int>(channels_.size()) - 1;
}

void SilentAudioDevice::Stop(int ch) {
    if (ch >= 0 && ch < static_cast<int>(channels_.size())) channels_[ch].playing = false;
}

bool SilentAudioDevice::IsPlaying(int ch) const {
    return ch >= 0 && ch < static_cast<int>(channels_.size()) && channels_[ch].playing;
}

void SilentAudioDevice::Update(int ch, const AudioSource& s) {
    if (ch >= 0 && ch < static_cast<int>(channels_.size())) channels_[ch].muted = s.mute;
}

void SilentAudioDevice::Tick(float dt) {
    for (auto& c : channels_) {
        // A looping channel plays until stopped. A 0.12 s clip at ticks of 0.05 has 0.07, 0.02,
        // then less than 0 left, so it ends on the third.
        if (!c.playing || c.loop) continue;
        c.left -= dt;
        if (c.left <= 0) c.playing = false;
    }
}

namespace {

// "audio": { "clip", "volume", "pitch", "loop", "mute", "playOnAwake" }, or a list of them: a source each.
void Describe(ComponentClass<AudioSource>& c) {
    c.many()
        .field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("mute", &AudioSource::mute)
        .field("playOnAwake", &AudioSource::playOnAwake);
}
GOOGLY_REGISTER_COMPONENT(AudioSource, "audio");

}  // namespace

}  // namespace googly
