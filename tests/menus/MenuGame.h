#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/driver/InputDriver.h"
#include "engine/net/Http.h"
#include "engine/ui/Ui.h"

namespace googly::test {

// Stands in for the web time service: every GET gets `reply` (or fails) when
// the engine next pumps, unless `hold` keeps it waiting.
class FakeTimeService : public HttpClient {
public:
    std::string reply = "2026-12-22/14:00:00";
    bool fail = false;
    bool hold = false;
    int requests = 0;
    std::vector<std::string> urls;

    std::shared_ptr<HttpRequest> Get(const std::string& url) override {
        ++requests;
        urls.push_back(url);
        auto r = std::make_shared<HttpRequest>();
        r->url = url;
        pending_.push_back(r);
        return r;
    }
    void Pump() override {
        if (hold) return;
        for (auto& r : pending_) {
            r->error = fail;
            r->errorText = fail ? "unreachable" : "";
            r->status = fail ? 0 : 200;
            r->body = fail ? "" : reply;
            r->done = true;
        }
        pending_.clear();
    }

private:
    std::vector<std::shared_ptr<HttpRequest>> pending_;
};

using SettingList = std::vector<std::pair<std::string, std::string>>;

// The shipped game with an in-memory store and a time service of the test's
// choosing (the fake above by default), played through the input driver.
class MenuGame {
public:
    explicit MenuGame(const SettingList& settings = {}, std::unique_ptr<HttpClient> http = nullptr);

    // Loads a scene of the list by name and runs its first frame.
    void Open(const std::string& scene);
    void Run(const std::string& words) { driver.Run(words); }
    void Seconds(float s) { driver.Seconds(s); }
    void Frames(int n) { driver.Frames(n); }
    // Runs frames until `done` holds, for up to `seconds` of real time (a real server answers on its own clock).
    template <class F>
    bool FramesUntil(F done, float seconds = 10.0f);

    PreferenceStore& store() const { return engine->store(); }
    SceneObject* FindAny(const std::string& name) const;
    Button* ButtonOf(const std::string& name) const;
    std::string Text(const std::string& name) const;
    bool ImageShown(const std::string& name) const;
    bool LabelShown(const std::string& name) const;
    SilentAudioDevice& audio() const { return static_cast<SilentAudioDevice&>(engine->audio()); }
    RecordingWeb& web() const { return static_cast<RecordingWeb&>(engine->web()); }
    const std::string& scene() const { return engine->currentSceneName(); }

    FakeTimeService* time = nullptr;  // null when a real client was given
    std::unique_ptr<Engine> engine;
    InputDriver driver;
};

void SleepABit();

template <class F>
bool MenuGame::FramesUntil(F done, float seconds) {
    const int tries = static_cast<int>(seconds * 200);
    for (int i = 0; i < tries; ++i) {
        if (done()) return true;
        driver.Frames(1);
        SleepABit();
    }
    return done();
}

}  // namespace googly::test
