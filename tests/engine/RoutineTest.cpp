// Delayed routines: first step inside the call, waits in scaled time, awaiting
// other routines and web requests, and stopping.
#include <gtest/gtest.h>

#include "engine/net/Http.h"
#include "engine/scene/RareServices.h"
#include "tests/support/SceneFile.h"
#include "tests/support/TestGame.h"

namespace googly::test {
namespace {

// Runs coroutine routines on a small script and reads their progress from the order of its log.
// Steps writes a line between awaits, so the log shows how far each routine has got, and the
// fixture adds one Steps to an object in an open scene. Each test starts a routine by a plain
// call, which runs it to its first co_await, and then advances the game by seconds or frames to
// let it resume. The log must be read after that advance, since nothing resumes in between.
class Steps : public Script {
public:
    std::vector<std::string> log;

    Routine TwoWaits() {
        log.push_back("first");
        co_await seconds(0.5f);
        log.push_back("second");
        co_await seconds(0.5f);
        log.push_back("third");
    }
    Routine Outer() {
        log.push_back("outer starts");
        co_await TwoWaits();
        log.push_back("outer ends");
    }
    Routine Fetch(const std::string& url) {
        auto request = HttpOf(*this).Get(url);
        co_await request;
        log.push_back(request->error ? "failed: " + request->errorText : "body: " + request->body);
    }
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A scene that stays put: the splash moves on to the menu after a second.
        game.OpenFixture("no-ad-service.json");
        auto& o = game.engine->CreateObject("Steps");
        auto s = std::make_unique<Steps>();
        // Keep the raw pointer before the move, because s is empty once AddScript has been given
        // the script.
        steps = s.get();
        game.engine->AddScript(o, std::move(s));
    }
    SceneFile scene{R"({ "objects": [] })"};
    TestGame game;
    Steps* steps = nullptr;
};

using Log = std::vector<std::string>;

TEST_F(RoutineTest, FirstStepRunsInsideTheCallAndWaitsFollowTime) {
    steps->TwoWaits();
    EXPECT_EQ(steps->log, Log({"first"}));
    // 0.45 s is still short of the 0.5 s wait. The next 0.1 s brings the total to 0.55 s and
    // passes it, and a further 0.5 s makes 1.05 s, just past both waits.
    game.Seconds(0.45f);
    EXPECT_EQ(steps->log, Log({"first"}));
    game.Seconds(0.1f);
    EXPECT_EQ(steps->log, Log({"first", "second"}));
    game.Seconds(0.5f);
    EXPECT_EQ(steps->log, Log({"first", "second", "third"}));
}

TEST_F(RoutineTest, WaitsAreInScaledTime) {
    game.engine->time().timeScale = 0.5f;
    steps->TwoWaits();
    // At half speed 0.9 s counts as 0.45 s, too little for the first wait; 1.1 s counts as 0.55 s,
    // enough for the first but not the second.
    game.Seconds(0.9f);
    EXPECT_EQ(steps->log, Log({"first"}));
    game.Seconds(0.2f);
    EXPECT_EQ(steps->log, Log({"first", "second"}));
}

TEST_F(RoutineTest, ARoutineCanAwaitAnother) {
    steps->Outer();
    EXPECT_EQ(steps->log, Log({"outer starts", "first"}));
    game.Seconds(1.1f);
    EXPECT_EQ(steps->log, Log({"outer starts", "first", "second", "third", "outer ends"}));
}

TEST_F(RoutineTest, StopAllEndsEveryRoutineOfThatScriptOnly) {
    auto& other = game.engine->CreateObject("Other");
    auto s = std::make_unique<Steps>();
    Steps* second = s.get();
    game.engine->AddScript(other, std::move(s));
    steps->TwoWaits();
    steps->Outer();
    second->TwoWaits();
    steps->StopAllRoutines();
    // Both waits together take 1 s, so a routine left running would have logged its last line by
    // now. The missing "second" of Outer shows that the inner routine it awaits ended too.
    game.Seconds(1.5f);
    EXPECT_EQ(steps->log, Log({"first", "outer starts", "first"}));
    EXPECT_EQ(second->log, Log({"first", "second", "third"}));
}

TEST_F(RoutineTest, DestroyingTheObjectStopsItsRoutines) {
    steps->TwoWaits();
    game.engine->Destroy(steps->object());
    game.Seconds(1.5f);  // nothing may touch the deleted script
    SUCCEED();
}

TEST_F(RoutineTest, AWebRequestResumesOnTheMainThreadWithItsError) {
    steps->Fetch("http://127.0.0.1:1/time");  // the test engine is offline
    // Even a request that fails at once must not resume its routine inside the call; the log stays
    // empty until frames run.
    EXPECT_TRUE(steps->log.empty());
    game.Frames(2);
    EXPECT_EQ(steps->log, Log({"failed: offline"}));
}

}  // namespace
}  // namespace googly::test
