// While progress is not being saved, every frame tells the player so.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Engine.h"
#include "tests/support/TestGame.h"

namespace googly::test {
namespace {

// Puts a store with a fixed health under a real engine, runs one main menu frame and looks through
// the draw list for the notice text. StoreWithHealth changes only what health() reports and leaves
// the rest to MemoryStore, so no real fault is needed.
class StoreWithHealth : public MemoryStore {
public:
    explicit StoreWithHealth(StoreHealth h) : health_(h) {}
    StoreHealth health() const override { return health_; }

private:
    StoreHealth health_;
};

bool Shows(const DrawList& list, const std::string& text) {
    return std::any_of(list.begin(), list.end(), [&](const DrawCommand& c) { return c.text == text; });
}

TEST(StoreNotice, AFrameShowsItOnlyWhileWritesAreNotSaved) {
    for (StoreHealth h : {StoreHealth::Ok, StoreHealth::Busy, StoreHealth::Full, StoreHealth::ReadOnly,
                          StoreHealth::Unavailable, StoreHealth::NotRead}) {
        EngineServices services;
        services.store = std::make_unique<StoreWithHealth>(h);
        Engine engine(AssetsDir(), std::move(services));
        engine.LoadScene("MainMenu");
        engine.Frame(1.0f / 60.0f);
        const DrawList list = engine.BuildDrawList();
        const std::string notice = StoreNotice(h);
        EXPECT_EQ(notice.empty(), h == StoreHealth::Ok);
        // Ok has no text to look for, and an empty string would match any draw command that
        // carries no text.
        if (!notice.empty()) {
            EXPECT_TRUE(Shows(list, notice)) << notice;
        }
    }
}

}  // namespace
}  // namespace googly::test
