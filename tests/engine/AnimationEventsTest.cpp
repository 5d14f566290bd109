// A flag's animation calls the handlers the scene names as it reaches their times.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "tests/support/ProbeScripts.h"
#include "tests/support/SceneFile.h"
#include "tests/support/TestGame.h"

namespace googly::test {
namespace {

// Plays a card's "up" flag both ways and records in a Probe on another object which events call
// it, and when. The "on" events are listed with 0.4 before 0, so hearing "start" first shows that
// time decides the order. The "off" event sits at 0.5, the very end of its animation.
const char* kScene = R"({ "objects": [
  { "name": "Ear", "scripts": [ { "class": "Probe" } ] },
  { "name": "Card", "rect": { "size": [40, 40] },
    "animator": { "flags": { "up": { "duration": 0.5,
      "on": { "pos": [0, 40], "events": [ { "time": 0.4, "call": "Ear.Heard", "arg": "late" },
                                          { "time": 0, "call": "Ear.Heard", "arg": "start" } ] },
      "off": { "pos": [0, 0], "events": [ { "time": 0.5, "call": "Ear.Heard", "arg": "down" } ] } } } } } ] })";

using Calls = std::vector<std::string>;

class AnimationEvents : public ::testing::Test {
protected:
    void SetUp() override {
        game.OpenFixtureText(file.path());
        anim = game.Find("Card")->Get<Animator>();
        ear = game.Find("Ear")->Get<Probe>();
        // Drops whatever the probe recorded while the scene was opening.
        ear->calls.clear();
    }
    Calls Heard() const {
        Calls out;
        // Keeps calls that begin with "heard " and cuts those six characters, so "heard late"
        // becomes "late".
        for (const auto& c : ear->calls)
            if (c.rfind("heard ", 0) == 0) out.push_back(c.substr(6));
        return out;
    }

    // Declared before the game, so the file is written before SetUp opens it and outlives the
    // game.
    SceneFile file{kScene};
    TestGame game;
    Animator* anim = nullptr;
    Probe* ear = nullptr;
};

TEST_F(AnimationEvents, EachIsCalledOnceWhenItsAnimationReachesItsTimeInTimeOrder) {
    anim->SetBool("up", true);
    EXPECT_EQ(Heard(), Calls{});  // with the animation step, not inside the flag's change
    game.Frames(1);
    EXPECT_EQ(Heard(), Calls{"start"});
    // About 0.3 seconds in, short of the 0.4 event; the next 0.2 seconds carry it past.
    game.Seconds(0.3f);
    EXPECT_EQ(Heard(), Calls{"start"});
    game.Seconds(0.2f);
    EXPECT_EQ(Heard(), (Calls{"start", "late"}));
    // Raising a raised flag plays nothing again.
    anim->SetBool("up", true);
    game.Seconds(1);
    EXPECT_EQ(Heard(), (Calls{"start", "late"}));
    anim->SetBool("up", false);
    game.Seconds(0.6f);
    EXPECT_EQ(Heard(), (Calls{"start", "late", "down"}));
}

// The flag falls at 0.2, so "late" at 0.4 is lost for good, while the lowering animation still
// runs to its own event at 0.5.
TEST_F(AnimationEvents, AnInterruptedAnimationDropsWhatItHasNotReached) {
    anim->SetBool("up", true);
    game.Seconds(0.2f);
    anim->SetBool("up", false);
    game.Seconds(1);
    EXPECT_EQ(Heard(), (Calls{"start", "down"}));
}

TEST_F(AnimationEvents, WaitWhileTheControllerIsOffOrItsObjectHidden) {
    anim->enabled = false;
    anim->SetBool("up", true);
    // Twice the animation's length passes, yet none of it counts while the controller is off.
    game.Seconds(1);
    EXPECT_EQ(Heard(), Calls{});
    anim->enabled = true;
    game.Seconds(0.2f);
    EXPECT_EQ(Heard(), Calls{"start"});
    game.Find("Card")->SetActive(false);
    game.Seconds(1);
    EXPECT_EQ(Heard(), Calls{"start"});
    // The card is inactive here, so it is looked up with FindAny.
    game.FindAny("Card")->SetActive(true);
    // Only visible time counts: 0.2 before hiding plus 0.4 now passes the event at 0.4.
    game.Seconds(0.4f);
    EXPECT_EQ(Heard(), (Calls{"start", "late"}));
}

}  // namespace
}  // namespace googly::test
