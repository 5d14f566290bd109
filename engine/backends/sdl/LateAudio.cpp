/*
 * Stands in front of another audio device and hands out its own handles, so a sound can be asked
 * for before that device exists. Opened is the gate: it collects the finished device and moves
 * waiting sounds into started_. Play and Tick pass through it, while the other calls only consult
 * the two maps. An entry in started_ implies that device_ is set. Waiting entries are plain
 * pointers, so a source must be stopped before it is destroyed.
 */
#include "engine/backends/sdl/LateAudio.h"

#include <chrono>
#include <system_error>
#include <utility>

namespace googly {

LateAudioDevice::LateAudioDevice(Opener open) {
    try {
        opening_ = std::async(std::launch::async, open);
    } catch (const std::system_error&) {
        device_ = open();  // no thread to spare: open it here
    }
}

LateAudioDevice::LateAudioDevice(Opener open, int openOnTick)
    : openOnTick_(std::move(open)), ticksToOpen_(openOnTick) {}

LateAudioDevice::~LateAudioDevice() {
    if (opening_.valid()) opening_.wait();
}

bool LateAudioDevice::Opened() {
    // The zero wait only polls, so a frame is never held up. get() leaves the future invalid,
    // which is why valid() is tested first.
    if (!device_ && opening_.valid() && opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        device_ = opening_.get();
    if (device_ && !waiting_.empty()) {
        // A sound the device refuses ends up in neither map, so IsPlaying then reports false for
        // its handle.
        for (const auto& [handle, source] : waiting_)
            if (int h = device_->Play(*source); h >= 0) started_[handle] = h;
        waiting_.clear();
    }
    return device_ != nullptr;
}

int LateAudioDevice::Play(const AudioSource& source) {
    const int handle = next_++;
    if (!Opened()) {
        waiting_[handle] = &source;
        return handle;
    }
    const int h = device_->Play(source);
    if (h < 0) return -1;
    started_[handle] = h;
    return handle;
}

void LateAudioDevice::Stop(int handle) {
    waiting_.erase(handle);
    if (auto it = started_.find(handle); it != started_.end()) {
        device_->Stop(it->second);
        started_.erase(it);
    }
}

bool LateAudioDevice::IsPlaying(int handle) const {
    if (waiting_.count(handle)) return true;
    auto it = started_.find(handle);
    return it != started_.end() && device_->IsPlaying(it->second);
}

void LateAudioDevice::Update(int handle, const AudioSource& source) {
    // A waiting sound starts with its source's settings of that moment.
    if (auto it = started_.find(handle); it != started_.end()) device_->Update(it->second, source);
}

void LateAudioDevice::Tick(float dt) {
    if (openOnTick_ && --ticksToOpen_ <= 0) {
        // The exchange empties openOnTick_, so the opener runs once; returning here leaves the
        // waiting sounds to a later call of Opened.
        device_ = std::exchange(openOnTick_, nullptr)();
        return;
    }
    if (!Opened()) return;
    device_->Tick(dt);
    for (auto it = started_.begin(); it != started_.end();)
        it = device_->IsPlaying(it->second) ? std::next(it) : started_.erase(it);
}

}  // namespace googly
