// The shipped levels take every fair answer a player finds, not only the one
// in their solution, and still refuse the near misses beside it.
#include <gtest/gtest.h>

#include "tests/support/TestGame.h"

namespace googly::test {
namespace {

struct Answer {
    int level;
    const char* words;
    bool wins;
    const char* name;
};
void PrintTo(const Answer& a, std::ostream* os) { *os << "level " << a.level << ": " << a.words; }

class FairAnswers : public ::testing::TestWithParam<Answer> {};

TEST_P(FairAnswers, WinOnlyWhenFair) {
    TestGame game;
    game.Open(GetParam().level);
    game.Run(GetParam().words);
    game.Seconds(3.0f);
    EXPECT_EQ(game.won(), GetParam().wins);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, FairAnswers,
    ::testing::Values(
        // Given to the bowler: his hand or the rest of him.
        Answer{1, "drag Ball -> Bowler", true, "Level1OnTheBowler"},
        // A number with a leading zero is still that number.
        Answer{3, "tap 0; tap 3; tap OK", true, "Level3LeadingZero"},
        Answer{3, "tap 0; tap 0; tap 3; tap OK", true, "Level3TwoLeadingZeros"},
        Answer{3, "tap 3; tap 0; tap OK", false, "Level3Thirty"},
        // The coin goes up only when flicked up.
        Answer{4, "swipe Coin up 100", true, "Level4FlickUp"},
        Answer{4, "swipe Coin down 100; swipe Coin left 100", false, "Level4FlickDownOrAside"},
        Answer{4, "swipe CaptainLeft up 100", false, "Level4FlickNotFromTheCoin"},
        // Two presses turn the card twice, however quick.
        Answer{5, "click TurnButton; click TurnButton; wait 1.2", true, "Level5TwoClicksInTwoFrames"},
        Answer{5, "frames 1; tap TurnButton; wait 0.6; tap TurnButton; wait 0.6", true, "Level5TwoSlowTaps"},
        Answer{5, "tap TurnButton x3; wait 2", true, "Level5ThirdTapAfterTheWinTurnsNothing"},
        // Bails are alike: either in either groove, one to a groove.
        Answer{7, "drag Bail1 -> slot2; drag Bail2 -> slot1", true, "Level7Swapped"},
        Answer{7, "drag Bail1 -> slot1; drag Bail2 -> slot1", false, "Level7BothInOneGroove"},
        // A part of him shows round the helmet, so the pinch still reaches him.
        Answer{48, "drag Helmet -> Head; pinch Batsman out 80", true, "Level48PinchHimUnderTheHelmet"},
        // The handle of the net shows below the helmet: it can be picked up again.
        Answer{52, "drag Net -> Helmet; drag Net by -200 -150; tap Helmet", true, "Level52NetMovedAgain"},
        // Only taps on him count, and four of them.
        Answer{53, "tap Moon x4; wait 1.2", false, "Level53TapsOnTheSky"},
        Answer{53, "tap Nightwatchman x2; tap Star1 x2; wait 1.2", false, "Level53HalfOnHim"},
        Answer{53, "tap Nightwatchman x4; wait 1.2", true, "Level53FourOnHim"},
        // A dot goes in by a tap on the stadium or a drag into it.
        Answer{55, "wheel 2.5; drag GiantBall -> Stadium", true, "Level55DotDraggedIn"},
        Answer{55, "pinch GiantBall in 130; pinch GiantBall in 130; drag GiantBall -> Stadium", true,
               "Level55PinchedDotDraggedIn"},
        Answer{55, "drag GiantBall -> Stadium", false, "Level55TooBigToDrag"},
        Answer{55, "wheel 2.4; drag GiantBall -> Stadium", false, "Level55NotYetADot"},
        // The dust must be rubbed off, not dabbed.
        Answer{57, "hold FrontFoot 1", false, "Level57OneDab"},
        Answer{57, "tap FrontFoot x5", false, "Level57TapsOnOneSpot"},
        Answer{57, "drag FrontFoot by -40 0; drag FrontFoot by 40 0; drag FrontFoot by 0 25; drag FrontFoot by 0 -25",
               true, "Level57RubbedAcross"},
        // The fan is the fan, stand and all.
        Answer{60, "drag SignedBat -> FanStand", true, "Level60OnTheStand"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace googly::test
