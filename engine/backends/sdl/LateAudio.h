#pragma once
#include <functional>
#include <future>
#include <map>
#include <memory>

#include "engine/audio/Audio.h"

namespace googly {

// An audio device that opens after the first frame is out, so a slow sound server
// never holds it up. Sounds asked for before it is open start once it is, unless
// they were stopped (or their source went) in the meantime.
class LateAudioDevice : public AudioDevice {
public:
    using Opener = std::function<std::unique_ptr<AudioDevice>()>;
    // Opens on a worker thread.
    explicit LateAudioDevice(Opener open);
    // Opens on the given tick, for builds without threads (the browser); its
    // waiting sounds start a tick later, so the two costs fall on different frames.
    LateAudioDevice(Opener open, int openOnTick);
    ~LateAudioDevice() override;

    int Play(const AudioSource& source) override;
    void Stop(int handle) override;
    bool IsPlaying(int handle) const override;
    void Update(int handle, const AudioSource& source) override;
    void Tick(float dt) override;

private:
    bool Opened();

    std::future<std::unique_ptr<AudioDevice>> opening_;
    Opener openOnTick_;
    int ticksToOpen_ = 0;
    std::unique_ptr<AudioDevice> device_;
    std::map<int, const AudioSource*> waiting_;  // handle -> source, in the order asked
    std::map<int, int> started_;                 // handle -> the device's own handle
    int next_ = 0;
};

}  // namespace googly
