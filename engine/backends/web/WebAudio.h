#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

struct Mix_Chunk;

namespace googly {

// The game's clips through SDL_mixer on the page's Web Audio. The desktop
// device makes its clips on worker threads, which a page without threads
// cannot start; here they are made on first use. Browsers keep sound off
// until the first tap, and SDL resumes it then.
class WebAudioDevice : public AudioDevice {
public:
    // A silent device when the browser gives no sound.
    static std::unique_ptr<AudioDevice> Open();
    ~WebAudioDevice() override;

    int Play(const AudioSource& source) override;
    void Stop(int handle) override;
    bool IsPlaying(int handle) const override;
    void Update(int handle, const AudioSource& source) override;
    void Tick(float dt) override;

private:
    WebAudioDevice() = default;
    Mix_Chunk* Chunk(const std::string& clip, float pitch);
    int ChannelOf(int handle) const;

    std::map<std::string, std::vector<int16_t>> samples_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::vector<int> owner_;       // mixer channel -> handle playing on it
    std::map<int, int> channels_;  // handle -> mixer channel
    int nextHandle_ = 0;
};

}  // namespace googly
