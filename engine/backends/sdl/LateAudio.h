#pragma once
#include <functional>
#include <future>
#include <map>
#include <memory>

#include "engine/audio/Audio.h"

namespace googly {

// An audio device that opens on a worker thread, so a slow sound server never holds
// up the first frame. Sounds asked for before it is open start once it is, unless
// they were stopped (or their source went) in the meantime.
class LateAudioDevice : public AudioDevice {
public:
    explicit LateAudioDevice(std::function<std::unique_ptr<AudioDevice>()> open);
    ~LateAudioDevice() override;

    int Play(const AudioSource& source) override;
    void Stop(int handle) override;
    bool IsPlaying(int handle) const override;
    void Update(int handle, const AudioSource& source) override;
    void Tick(float dt) override;

private:
    bool Opened();

    std::future<std::unique_ptr<AudioDevice>> opening_;
    std::unique_ptr<AudioDevice> device_;
    std::map<int, const AudioSource*> waiting_;  // handle -> source, in the order asked
    std::map<int, int> started_;                 // handle -> the device's own handle
    int next_ = 0;
};

}  // namespace googly
