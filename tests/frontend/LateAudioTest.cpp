// An audio device that opens on a worker thread: what is asked of it before it
// is open happens once it is, and what was taken back meanwhile never does.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "engine/backends/sdl/LateAudio.h"

namespace googly::test {
namespace {

class LateAudioTest : public ::testing::Test {
protected:
    LateAudioTest()
        : device([this] {
              opened.get_future().wait();
              auto d = std::make_unique<SilentAudioDevice>();
              silent = d.get();
              return std::unique_ptr<AudioDevice>(std::move(d));
          }) {}
    ~LateAudioTest() override {
        if (!isOpen) opened.set_value();
    }
    // Lets the worker finish opening, and ticks until the device has taken over the waiting sound.
    void Open() {
        opened.set_value();
        isOpen = true;
        for (int i = 0; i < 2000; ++i) {
            device.Tick(0);
            if (silent && silent.load()->playCount > 0) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    std::promise<void> opened;
    bool isOpen = false;
    std::atomic<SilentAudioDevice*> silent{nullptr};
    LateAudioDevice device;
};

TEST_F(LateAudioTest, SoundsAskedForBeforeTheDeviceIsOpenStartWhenItIs) {
    AudioSource music, click, applause;
    music.clip = "music";
    click.clip = "click";
    applause.clip = "applause";
    const int m = device.Play(music);
    const int c = device.Play(click);
    EXPECT_TRUE(device.IsPlaying(m));  // as far as the game can tell, it plays
    device.Stop(c);
    EXPECT_FALSE(device.IsPlaying(c));
    Open();
    ASSERT_NE(silent.load(), nullptr);
    EXPECT_EQ(silent.load()->playCount, 1);
    EXPECT_EQ(silent.load()->lastClip, "music");
    EXPECT_TRUE(device.IsPlaying(m));
    const int a = device.Play(applause);  // once open, straight through
    EXPECT_EQ(silent.load()->playCount, 2);
    EXPECT_TRUE(device.IsPlaying(a));
    device.Stop(m);
    EXPECT_FALSE(device.IsPlaying(m));
}

// Without threads the device opens on a given frame, and what waits starts on the next.
TEST(LateAudioOnTickTest, OpensOnItsTickAndStartsWaitingSoundsOnTheNext) {
    SilentAudioDevice* silent = nullptr;
    int opens = 0;
    LateAudioDevice device(
        [&] {
            ++opens;
            auto d = std::make_unique<SilentAudioDevice>();
            silent = d.get();
            return std::unique_ptr<AudioDevice>(std::move(d));
        },
        3);
    AudioSource music, click;
    music.clip = "music";
    click.clip = "click";
    const int m = device.Play(music);
    const int c = device.Play(click);
    device.Stop(c);
    device.Tick(0);
    device.Tick(0);
    EXPECT_EQ(opens, 0);
    EXPECT_TRUE(device.IsPlaying(m));
    device.Tick(0);
    ASSERT_EQ(opens, 1);
    EXPECT_EQ(silent->playCount, 0);
    device.Tick(0);
    EXPECT_EQ(silent->playCount, 1);
    EXPECT_EQ(silent->lastClip, "music");
    EXPECT_TRUE(device.IsPlaying(m));
    EXPECT_FALSE(device.IsPlaying(c));
    for (int i = 0; i < 5; ++i) device.Tick(0);
    EXPECT_EQ(opens, 1);
}

}  // namespace
}  // namespace googly::test
