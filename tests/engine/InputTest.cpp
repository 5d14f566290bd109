// What scripts read from Input each frame while the driver plays words.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"
#include "engine/ui/Ui.h"
#include "tests/support/SceneFile.h"
#include "tests/support/TestGame.h"

namespace googly::test {
namespace {

// Records each frame's input as a script sees it in its per-frame step.
class InputRecorder : public Script {
public:
    struct FrameInput {
        std::vector<TouchPhase> phases;
        bool mouseHeld, mouseDown, mouseUp;
        float scroll;
        Vec3 accel;
    };
    std::vector<FrameInput> frames;
    void Update() override {
        FrameInput f{{},
                     input().GetMouseButton(0),
                     input().GetMouseButtonDown(0),
                     input().GetMouseButtonUp(0),
                     input().mouseScrollDelta(),
                     input().acceleration()};
        for (const Touch& t : input().touches()) f.phases.push_back(t.phase);
        frames.push_back(f);
    }
};

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.OpenFixtureText(scene.path());
        auto r = std::make_unique<InputRecorder>();
        recorder = r.get();
        game.engine->AddScript(*game.Find("Pad"), std::move(r));
        game.Frames(1);
        recorder->frames.clear();
    }
    SceneFile scene{R"({ "objects": [ { "name": "Canvas", "rect": { "size": [800, 600] }, "canvas": {}, "children": [
        { "name": "Pad", "rect": { "size": [200, 200] }, "image": { "color": "#FFFFFF" } },
        { "name": "Pad2", "rect": { "pos": [250, 0], "size": [100, 100] }, "image": { "color": "#FFFFFF" } } ] } ] })"};
    TestGame game;
    InputRecorder* recorder = nullptr;
};

TEST_F(InputTest, AHeldTouchGoesThroughItsPhasesAndIsTheMouse) {
    game.Run("press Pad; frames 2; release Pad; frames 1");
    const auto& f = recorder->frames;
    ASSERT_EQ(f.size(), 5u);
    EXPECT_EQ(f[0].phases, std::vector<TouchPhase>{TouchPhase::Began});
    EXPECT_TRUE(f[0].mouseDown && f[0].mouseHeld);
    EXPECT_EQ(f[1].phases, std::vector<TouchPhase>{TouchPhase::Stationary});
    EXPECT_FALSE(f[1].mouseDown);
    EXPECT_EQ(f[3].phases, std::vector<TouchPhase>{TouchPhase::Ended});
    EXPECT_TRUE(f[3].mouseUp);
    EXPECT_TRUE(f[4].phases.empty());
    EXPECT_FALSE(f[4].mouseHeld);
}

// A press and a release in the same frame (a trackpad's tap-to-click) still
// show every phase: Began in that frame, Ended in the next.
TEST_F(InputTest, AClickWithinOneFrameBeginsThenEndsInTheNext) {
    game.Run("click Pad; frames 1");
    const auto& f = recorder->frames;
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[0].phases, std::vector<TouchPhase>{TouchPhase::Began});
    EXPECT_TRUE(f[0].mouseDown && f[0].mouseHeld);
    EXPECT_FALSE(f[0].mouseUp);
    EXPECT_EQ(f[1].phases, std::vector<TouchPhase>{TouchPhase::Ended});
    EXPECT_TRUE(f[1].mouseUp);
    EXPECT_FALSE(f[1].mouseHeld || f[1].mouseDown);
    EXPECT_TRUE(f[2].phases.empty());
}

// The event system's click still lands in the frame of the press and release.
TEST_F(InputTest, AClickWithinOneFrameIsOneButtonClick) {
    int clicks = 0;
    auto& button = game.Find("Pad")->Add<Button>();
    button.onClick = [&] { ++clicks; };
    game.Run("click Pad");
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, TwoFingersAreTwoTouchesButOnlyTheFirstIsTheMouse) {
    game.Run("hold Pad+Pad2 0.1");
    ASSERT_FALSE(recorder->frames.empty());
    EXPECT_EQ(recorder->frames[0].phases.size(), 2u);
    EXPECT_TRUE(recorder->frames[0].mouseDown);
}

TEST_F(InputTest, WheelSumsToItsAmount) {
    game.Run("wheel 3");
    float sum = 0;
    for (const auto& f : recorder->frames) sum += f.scroll;
    EXPECT_NEAR(sum, 3, 1e-4);
}

TEST_F(InputTest, ShakeIsOneJoltAndTiltHoldsThenRests) {
    game.Run("shake");
    int jolts = 0;
    for (const auto& f : recorder->frames) jolts += std::fabs(f.accel.x) > 2.0f;
    EXPECT_EQ(jolts, 1);
    recorder->frames.clear();
    game.Run("tilt 0.4 -0.3 0.5");
    ASSERT_GE(recorder->frames.size(), 25u);
    EXPECT_NEAR(recorder->frames[10].accel.x, 0.4, 1e-5);
    EXPECT_NEAR(recorder->frames[10].accel.y, -0.3, 1e-5);
    game.Frames(1);
    EXPECT_NEAR(recorder->frames.back().accel.x, 0, 1e-5);
    EXPECT_NEAR(recorder->frames.back().accel.z, -1, 1e-5);
}

// However the words add up, a run stops at its limit of game time, words whose
// frames no number states (a shake is two) and extra frames alike.
TEST_F(InputTest, ARunStopsAtItsLimitOfGameTime) {
    InputDriver driver(*game.engine, 10.0f);  // frames of ten seconds: an hour is 360 of them
    driver.RunAll(std::vector<std::string>(180, "shake"));
    EXPECT_EQ(driver.framesRun(), 360);
    const std::string past = "the run would pass 60 minutes of game time, the most one run may play";
    try {
        driver.RunAll({"shake"});
        FAIL() << "played past the limit";
    } catch (const DriverError& e) {
        EXPECT_EQ(std::string(e.what()), "input word 1 'shake': " + past);
    }
    EXPECT_THROW(driver.Frames(1), DriverError);
    EXPECT_EQ(driver.framesRun(), 360);
}

}  // namespace
}  // namespace googly::test
