#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace googly {

class AudioDevice;

// A sound on an object. Playing while it plays restarts it: one source never overlaps itself.
class AudioSource : public Component {
public:
    ~AudioSource() override;
    std::string clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool mute = false;
    bool loop = false;
    bool playOnAwake = false;

    void Play();
    void Stop();
    bool isPlaying() const;

    // Engine side.
    AudioDevice* device = nullptr;
    int channel = -1;
    bool awakeHandled = false;
};

// Where audio sources make their sound: the real mixer or a silent one.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Starts (or restarts) the source's clip; returns a channel handle or -1.
    virtual int Play(const AudioSource& source) = 0;
    virtual void Stop(int channel) = 0;
    virtual bool IsPlaying(int channel) const = 0;
    // Applies mute, volume and pitch changes of a playing source.
    virtual void Update(int channel, const AudioSource& source) = 0;
    // Lets the device advance its clock (silent device) or tidy up.
    virtual void Tick(float) {}
};

// Keeps time like a real device but makes no sound; it records what was played.
class SilentAudioDevice : public AudioDevice {
public:
    int Play(const AudioSource& source) override;
    void Stop(int channel) override;
    bool IsPlaying(int channel) const override;
    void Update(int channel, const AudioSource& source) override;
    void Tick(float dt) override;

    int playCount = 0;
    // Plays that were audible when they started (not muted, volume above 0).
    int audiblePlayCount = 0;
    std::string lastClip;
    std::vector<std::string> audibleClips;  // in the order they were played

private:
    struct Channel {
        bool playing = false;
        bool loop = false;
        float left = 0;
        bool muted = false;
    };
    std::vector<Channel> channels_;
};

// Seconds a named clip lasts; the silent device uses it to stop non-looping sounds.
float ClipSeconds(const std::string& clip);

}  // namespace googly
