#pragma once
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

struct Mix_Chunk;

namespace googly {

// A clip's sound as mono 16-bit samples at the clips' rate: made in code, or
// else read from <assetsDir>/audio/<clip>.ogg (the mixer must be open). None
// for a clip that is neither.
std::vector<int16_t> ClipSamples(const std::string& assetsDir, const std::string& clip);

// Audio sources played through SDL_mixer: the short clips made in code, the
// music from the game's rendered audio file (<assets>/audio/<clip>.ogg).
class MixerAudioDevice : public AudioDevice {
public:
    // Opens the mixer. With no sound device it falls back to SDL's dummy driver
    // (the game runs silently and says so once in the log); if even that fails
    // it hands back a silent device.
    static std::unique_ptr<AudioDevice> Open(const std::string& assetsDir);
    ~MixerAudioDevice() override;

    int Play(const AudioSource& source) override;
    void Stop(int handle) override;
    bool IsPlaying(int handle) const override;
    void Update(int handle, const AudioSource& source) override;
    void Tick(float dt) override;

private:
    MixerAudioDevice() = default;
    Mix_Chunk* Chunk(const std::string& clip, float pitch);
    int ChannelOf(int handle) const;

    // Clips are made on a worker thread while the game starts; the first play of one waits for it.
    std::string assetsDir_;
    std::map<std::string, std::shared_future<std::vector<int16_t>>> making_;
    std::map<std::string, std::vector<int16_t>> samples_;
    std::map<std::string, Mix_Chunk*> chunks_;  // clip and pitch
    std::vector<int> owner_;                    // mixer channel -> handle playing on it
    std::map<int, int> channels_;               // handle -> mixer channel
    int nextHandle_ = 0;
    std::vector<std::string> unknown_;
};

}  // namespace googly
