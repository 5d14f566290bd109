// The analytics start-up against the analytics SDK we ship.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/driver/InputDriver.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "tests/support/SceneFile.h"
#include "tests/support/TestGame.h"

namespace googly::test {
namespace {

// The smallest scene that starts analytics: one object carrying the script. kOther has no script,
// so loading it leaves the holder without reporting anything.
const char* kHolder = R"({ "objects": [ { "name": "Analytics", "scripts": [ { "class": "facebookAnalytics" } ] } ] })";
const char* kOther = R"({ "objects": [ { "name": "Nothing" } ] })";

// An engine whose analytics SDK the test keeps a handle on.
struct AnalyticsGame {
    explicit AnalyticsGame(bool initFails = false) {
        EngineServices s;
        s.settings = std::make_unique<Settings>();
        auto sdk = std::make_unique<LocalAnalyticsSdk>("", initFails);
        // The pointer is taken before the move, as `sdk` is empty afterwards. The engine then owns
        // the SDK, so the handle is good only while the engine lives.
        analytics = sdk.get();
        s.analytics = std::move(sdk);
        engine = std::make_unique<Engine>(AssetsDir(), std::move(s));
        driver = std::make_unique<InputDriver>(*engine);
        // The sink captures `this`, so the fixture must stay at one address until its destructor
        // removes the sink.
        sink = GlobalLog().AddSink([this](LogLevel level, const std::string& line) {
            if (level == LogLevel::Debug) debugLines.push_back(line);
        });
    }
    // Runs before the members are destroyed. `debugLines` goes before the engine does, so a line
    // logged during the engine's teardown must no longer reach the sink.
    ~AnalyticsGame() { GlobalLog().RemoveSink(sink); }
    void Open(const SceneFile& f) {
        engine->LoadSceneFile(f.path());
        driver->Frames(1);
    }
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(debugLines.begin(), debugLines.end(), line));
    }

    LocalAnalyticsSdk* analytics = nullptr;
    std::unique_ptr<Engine> engine;
    // Built on a reference to the engine and declared after it, so it is destroyed first.
    std::unique_ptr<InputDriver> driver;
    std::vector<std::string> debugLines;
    int sink = 0;
};

TEST(AnalyticsStartup, FirstCreationInitialisesAndReportsOnceTheSdkIsReady) {
    AnalyticsGame g;
    SceneFile holder(kHolder);
    g.engine->LoadSceneFile(holder.path());
    g.driver->Frames(1);
    EXPECT_EQ(g.analytics->initCalls, 1);
    EXPECT_TRUE(g.analytics->IsInitialized());
    EXPECT_EQ(g.analytics->activations, 1);
    // Further frames in the same scene must not report again.
    g.driver->Frames(30);
    EXPECT_EQ(g.analytics->activations, 1);
}

TEST(AnalyticsStartup, EachLaterLoadReportsOneActivationAtOnce) {
    AnalyticsGame g;
    SceneFile holder(kHolder), other(kOther);
    g.Open(holder);
    g.driver->Frames(1);
    g.Open(other);
    g.Open(holder);
    // One activation from the first load, none from the other scene, one from coming back: 2.
    // Reloading the holder on top of itself adds the third, still with a single initialisation.
    EXPECT_EQ(g.analytics->activations, 2);
    g.Open(holder);
    EXPECT_EQ(g.analytics->activations, 3);
    EXPECT_EQ(g.analytics->initCalls, 1);
}

TEST(AnalyticsStartup, AFailedStartIsLoggedAndTriedAgainOnTheNextLoad) {
    AnalyticsGame g(true);
    SceneFile holder(kHolder);
    g.Open(holder);
    // Several frames pass to show that a failure is not retried within the same scene: both counts
    // must stay at 1.
    g.driver->Frames(5);
    EXPECT_EQ(g.Count("Failed to Initialize the Facebook SDK"), 1);
    EXPECT_EQ(g.analytics->activations, 0);
    EXPECT_EQ(g.analytics->initCalls, 1);
    g.Open(holder);
    g.driver->Frames(1);
    // The SDK is set to fail every time, so the second load makes a second attempt and logs a
    // second line.
    EXPECT_EQ(g.analytics->initCalls, 2);
    EXPECT_EQ(g.Count("Failed to Initialize the Facebook SDK"), 2);
}

TEST(AnalyticsStartup, TheSdkCoveringTheGameStopsTimeUntilItIsShownAgain) {
    AnalyticsGame g;
    SceneFile holder(kHolder), other(kOther);
    g.Open(holder);
    g.driver->Frames(1);
    g.analytics->CoverGame(true);
    EXPECT_EQ(g.engine->time().timeScale, 0.0f);
    const double before = g.engine->time().time;
    g.driver->Frames(10);
    // Exact equality is meant: at a time scale of 0, ten frames must add nothing at all.
    EXPECT_EQ(g.engine->time().time, before);
    g.analytics->CoverGame(false);
    EXPECT_EQ(g.engine->time().timeScale, 1.0f);
    // The holding scene is gone, but the SDK keeps its callback: it must still work.
    g.Open(other);
    g.driver->Frames(2);
    g.analytics->CoverGame(true);
    EXPECT_EQ(g.engine->time().timeScale, 0.0f);
    g.analytics->CoverGame(false);
    EXPECT_EQ(g.engine->time().timeScale, 1.0f);
}

TEST(AnalyticsStartup, InitialisationFinishingAfterTheSceneIsGoneStillReports) {
    AnalyticsGame g;
    SceneFile holder(kHolder), other(kOther);
    g.engine->LoadSceneFile(holder.path());
    g.driver->Frames(1);
    g.engine->LoadSceneFile(other.path());  // leaves before the SDK has answered
    g.driver->Frames(2);
    // Exactly one: the report must be neither lost with the scene nor repeated.
    EXPECT_EQ(g.analytics->activations, 1);
}

}  // namespace
}  // namespace googly::test
