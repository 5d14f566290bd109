#pragma once
#include <functional>
#include <string>

namespace googly {

// The operations the game uses on an app-events analytics SDK.
class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk() = default;
    virtual bool IsInitialized() const = 0;
    // initDone: when initialisation has finished, well or not.
    // onHide(false) when the SDK's screens cover the game, onHide(true) when it shows again.
    virtual void Init(std::function<void()> initDone, std::function<void(bool)> onHide) = 0;
    virtual void ActivateApp() = 0;
    // Main thread, once a frame: delivers pending callbacks.
    virtual void Pump() = 0;
};

// The analytics SDK we ship: initialisation finishes one frame later and each
// activation is appended as a JSON line to a file (none: counted only).
class LocalAnalyticsSdk : public AnalyticsSdk {
public:
    explicit LocalAnalyticsSdk(std::string logFile = "", bool initFails = false)
        : logFile_(std::move(logFile)), initFails_(initFails) {}
    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> initDone, std::function<void(bool)> onHide) override;
    void ActivateApp() override;
    void Pump() override;
    // Stands for the SDK's own screen covering the game and going away.
    void CoverGame(bool covered);

    int initCalls = 0;
    int activations = 0;

private:
    std::string logFile_;
    bool initFails_;
    bool initialized_ = false;
    bool initPending_ = false;
    std::function<void()> initDone_;
    std::function<void(bool)> onHide_;
};

}  // namespace googly
