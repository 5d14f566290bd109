// The contact puzzles: trigger areas that judge what is moved into or out of
// them, on small scenes inside the level frame, pieces moved by their drag handle.
#include <gtest/gtest.h>

#include "engine/ui/Ui.h"
#include "tests/support/SceneFile.h"
#include "tests/support/TestGame.h"

namespace googly::test {
namespace {

// A draggable piece as the levels build them; extra goes first, e.g. a tag.
std::string Piece(const std::string& name, const std::string& pos, const std::string& extra = "") {
    // The extra text lands directly before "image", so it has to end with its own comma, as "tag":
    // "Hat", does. The empty default leaves valid JSON.
    return R"({ "name": ")" + name + R"(", "rect": { "pos": )" + pos + R"(, "size": [40, 40] }, )" + extra +
           R"("image": { "color": "#C62828" }, "canvasGroup": {}, "collider": { "trigger": true },
             "body": { "type": "kinematic", "gravity": 0 }, "scripts": [ { "class": "DragAndDrop", "canvas": "Canvas" } ] })";
}

// A 200 x 200 area at the centre carrying the script under test.
std::string Area(const std::string& script, const std::string& fields = "") {
    // The fields text is appended straight after the closing quote of the class name, so unlike
    // the extra text of a piece it has to begin with a comma, as in , "isMoved": true.
    return R"({ "name": "Area", "rect": { "size": [200, 200] }, "collider": { "trigger": true },
                "scripts": [ { "class": ")" +
           script + "\"" + fields + " } ] }";
}

// The button calls the handler on the object named Area. It spans y -230 to -170, below both the
// area and the row at y 0 where the pieces of the button cases move, so a tap meets the button and
// not a piece.
std::string Control(const std::string& handler) {
    return R"({ "name": "Control", "rect": { "pos": [300, -200], "size": [60, 60] }, "image": { "color": "#2E7D32" },
                "button": { "onClick": "Area.)" +
           handler + R"(" } })";
}

class ContactScene : public FrameFixture {
public:
    using FrameFixture::FrameFixture;
    // Reads the controller's field directly, so a test can watch it go up and come down again.
    bool flag() { return game.controller()->isGameComplete; }
    // Leaves the win flag to the test alone: the controller no longer reacts to it.
    void MuteController() { game.controller()->enabled = false; }
};

// Pieces starting inside the area; "out" drags them 300 units clear of it.
struct RemovalCase {
    // Becomes part of the googletest name through the generator below, so it has to be unique and
    // made of letters, digits or underscores.
    const char* name;
    std::string script;
    // A JSON fragment for Piece, with its trailing comma, or empty for a piece without a tag.
    std::string pieceExtra;
    std::string moves;
    bool wins;
};
// Googletest finds this overload by the argument's type and prints the case name in its messages
// instead of the bytes of the struct.
void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.name; }

class Removal : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(Removal, WinsOnlyOnceTheRightPieceHasLeft) {
    const RemovalCase& c = GetParam();
    ContactScene s(Area(c.script) + "," + Piece("Piece", "[0, 0]", c.pieceExtra));
    // Gives the contact between area and piece time to be processed, so the check below is made
    // with the piece already known to be inside.
    s.game.Frames(3);
    EXPECT_FALSE(s.game.won()) << "the piece is inside from the start";
    s.game.Run(c.moves);
    s.game.Frames(3);
    EXPECT_EQ(s.game.won(), c.wins);
}

// The area reaches 100 units from its centre and a piece 20, so contact ends when the centres are
// 120 apart on one axis. A drag by 300 leaves a gap of 180, while 40 and 60 keep the piece in
// touch. The Cap case repeats the winning drag with another tag, so for Level12 the tag decides;
// the Level20Trigger pieces carry none and can still win.
INSTANTIATE_TEST_SUITE_P(
    Areas, Removal,
    ::testing::Values(RemovalCase{"HatTakenOff", "Level12", R"("tag": "Hat", )", "drag Piece by 300 0", true},
                      RemovalCase{"HatMovedOnTheHead", "Level12", R"("tag": "Hat", )", "drag Piece by 40 0", false},
                      RemovalCase{"SomethingElseTakenOff", "Level12", R"("tag": "Cap", )", "drag Piece by 300 0",
                                  false},
                      RemovalCase{"BatsmanWalks", "Level20Trigger", "", "drag Piece by -300 0", true},
                      RemovalCase{"BatsmanStaysOnTheStrip", "Level20Trigger", "", "drag Piece by 0 60", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Level17, WinsOnTheFirstColliderToEnter) {
    ContactScene s(Area("Level17") + "," + Piece("Bat", "[-300, 0]"));
    // The piece's centre goes to -240 and its right edge to -220, with the area beginning at -100.
    s.game.Run("drag Bat by 60 0");  // still short of the area
    EXPECT_FALSE(s.game.won());
    // The centre is now at -90, so the right edge at -70 lies 30 units inside the area. Touching
    // is enough; the piece need not be fully in.
    s.game.Run("drag Bat by 150 0");
    EXPECT_TRUE(s.game.won());
}

struct ButtonCase {
    const char* name;
    std::string script;
    // Extra script fields for Area, starting with a comma, or empty to keep the script's defaults.
    std::string fields;
    // Either the centre, where the piece starts in contact, or x -300, where it starts 180 units
    // clear.
    std::string piecePos;
    std::string moves;  // before the press
    bool wins;
};
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

class ButtonArea : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(ButtonArea, ThePressJudgesTheAreaAsItIsThen) {
    const ButtonCase& c = GetParam();
    // The last branch takes every script other than Level30 and Level32, so a case for a further
    // script needs a branch of its own or its button will call FootBallButton.
    std::string handler = c.script == "Level30"   ? "Cricketor"
                          : c.script == "Level32" ? "GreenButton"
                                                  : "FootBallButton";
    ContactScene s(Area(c.script, c.fields) + "," + Control(handler) + "," + Piece("Piece", c.piecePos));
    // Cases without moves judge the layout the scene starts with.
    if (!c.moves.empty()) s.game.Run(c.moves);
    // Contacts made or ended by the last drag have to be processed before the press, because the
    // press judges the state at that moment.
    s.game.Frames(3);
    EXPECT_FALSE(s.game.won()) << "nothing wins before the press";
    s.game.Run("tap Control");
    s.game.Frames(2);
    EXPECT_EQ(s.game.won(), c.wins);
}

// Level30 wins with the piece inside at the press, the other two with it outside. The drags there
// and back show that the latest state counts and not that the piece once crossed the edge. In
// SceneStartsMoved the piece never touches the area, so the win comes from the isMoved value in
// the scene data; EmptyGoal needs no such field.
INSTANTIATE_TEST_SUITE_P(
    Controls, ButtonArea,
    ::testing::Values(
        ButtonCase{"BatGiven", "Level30", "", "[-300, 0]", "drag Piece by 300 0", true},
        ButtonCase{"NoBat", "Level30", "", "[-300, 0]", "", false},
        ButtonCase{"BatTakenBackOut", "Level30", "", "[-300, 0]", "drag Piece by 300 0; drag Piece by -300 0", false},
        ButtonCase{"NobodyHasLeftYet", "Level32", "", "[0, 0]", "", false},
        ButtonCase{"ManInRedGone", "Level32", "", "[0, 0]", "drag Piece by 300 0", true},
        ButtonCase{"ManInRedComesBack", "Level32", "", "[0, 0]", "drag Piece by 300 0; drag Piece by -300 0", false},
        ButtonCase{"SceneStartsMoved", "Level32", R"(, "isMoved": true)", "[-300, 0]", "", true},
        ButtonCase{"KeeperInGoal", "Level45", "", "[0, 0]", "", false},
        ButtonCase{"KeeperDraggedOut", "Level45", "", "[0, 0]", "drag Piece by -300 0", true},
        ButtonCase{"EmptyGoal", "Level45", "", "[-300, 0]", "", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SlideTheBatsman, ALineThatMeetsHimAndMovesOnDoesNotCount) {
    ContactScene s(Area("SlideTheBatsman") + "," + Piece("Him", "[-300, 0]", R"("tag": "batsman", )"));
    // The wait runs well past the one second a win takes, so a win that was only delayed would
    // show up here.
    s.game.Run("drag Him by 300 0; drag Him by -300 0; wait 2");
    EXPECT_FALSE(s.game.won());
}

TEST(SlideTheBatsman, WinsASecondAfterHeIsOnTheLine) {
    ContactScene s(Area("SlideTheBatsman") + "," + Piece("Him", "[-300, 0]", R"("tag": "batsman", )"));
    s.game.Run("drag Him by 300 0");
    // Contact alone is not enough: the drag has just ended and the second has not yet passed.
    EXPECT_FALSE(s.game.won());
    s.game.Run("wait 1.2");
    EXPECT_TRUE(s.game.won());
}

TEST(SlideTheBatsman, TheTagIsLowerCase) {
    ContactScene s(Area("SlideTheBatsman") + "," + Piece("Him", "[-300, 0]", R"("tag": "Batsman", )"));
    // The same drag as in the winning test and a longer wait, so the capital letter in the tag is
    // the only thing that can stop the win.
    s.game.Run("drag Him by 300 0; wait 2");
    EXPECT_FALSE(s.game.won());
}

TEST(TriggerSpriteMask, CountsWhateverStaysTwoSeconds) {
    ContactScene s(Area("TriggerSpriteMask") + "," + Piece("Piece", "[-300, 0]"));
    // The piece carries no tag, since this script counts whatever enters. One second is half of
    // the stay it asks for, and the next wait brings the total to 2.5.
    s.game.Run("drag Piece by 300 0; wait 1");
    EXPECT_FALSE(s.game.won());
    s.game.Run("wait 1.5");
    EXPECT_TRUE(s.game.won());
}

// Starts in the middle of the area, so each SunTrigger test begins with the cloud over it.
std::string Cloud() { return Piece("Cloud", "[0, 0]", R"("tag": "Cloud", )"); }

TEST(SunTrigger, NoPlayWhileTheCloudIsOver) {
    ContactScene s(Area("SunTrigger") + "," + Cloud());
    // At 40 the cloud still overlaps the area, and 1.5 seconds is three times the half second that
    // a cleared area needs.
    s.game.Run("drag Cloud by 40 0; wait 1.5");
    EXPECT_FALSE(s.game.won());
}

TEST(SunTrigger, ACloudThatComesStraightBackDoesNotLetPlayResume) {
    ContactScene s(Area("SunTrigger") + "," + Cloud());
    // Just clear of the edge and straight back, well inside half a second:
    // every wait ends with the cloud over the pitch again.
    s.game.Run("drag Cloud by 130 0; drag Cloud by -130 0; wait 1.5");
    // The next test drags the cloud equally far and does win, so it is the return that prevents
    // the win here.
    EXPECT_FALSE(s.game.won());
}

TEST(SunTrigger, PlayResumesOnceTheCloudStaysAway) {
    ContactScene s(Area("SunTrigger") + "," + Cloud());
    s.game.Run("drag Cloud by 130 0");  // as far as the test that brings it back
    // After a drag by 130 the cloud's left edge is at 110, only 10 units past the area. That small
    // gap has to count as away, and 0.7 seconds outlasts the half second.
    s.game.Run("wait 0.7");
    EXPECT_TRUE(s.game.won());
}

TEST(SunTrigger, TheCloudComingBackLowersTheFlagAgain) {
    ContactScene s(Area("SunTrigger") + "," + Cloud());
    // Has to come before the drag that raises the flag, or the controller could react to it and
    // the later fall could not be watched on its own.
    s.MuteController();
    s.game.Run("drag Cloud by 300 0; wait 0.7");
    EXPECT_TRUE(s.flag());
    s.game.Run("drag Cloud by -300 0");
    s.game.Frames(2);
    EXPECT_FALSE(s.flag());
    // Twice the half-second delay, so a timer left running from the first exit would raise the
    // flag again within this wait.
    s.game.Run("wait 1");
    EXPECT_FALSE(s.flag());
}

// Carries neither tag nor script. Beside its place, only the name Bars sets it apart from the
// Gloves object of the test below, so the name matters.
std::string Wall(const std::string& pos) {
    return R"({ "name": "Bars", "rect": { "pos": )" + pos +
           R"(, "size": [40, 40] }, "collider": { "trigger": true } })";
}

// Written out in full because Piece attaches a single script, and here the drag handle and the
// script under test have to sit on the same object.
std::string Ball() {
    return R"({ "name": "Ball", "rect": { "pos": [0, 0], "size": [40, 40] }, "image": { "color": "#C62828" },
                "canvasGroup": {}, "collider": { "trigger": true }, "body": { "type": "kinematic", "gravity": 0 },
                "scripts": [ { "class": "DragAndDrop", "canvas": "Canvas" }, { "class": "BallTriggerLevel" } ] })";
}

TEST(BallTriggerLevel, AWallSendsTheBallBackToItsStart) {
    ContactScene s(
        Wall("[100, 0]") + "," + Ball() +
        R"(, { "name": "Gloves", "rect": { "pos": [0, -100], "size": [40, 40] }, "collider": { "trigger": true } })");
    Vec3 start = s.game.Find("Ball")->transform.position();
    // The wall's near edge is at 80 and the ball's half width is 20, so they meet once the ball
    // passes 60; at 66 they overlap by 6.
    s.game.Run("drag Ball by 66 0");  // only the last step reaches the wall
    Vec3 back = s.game.Find("Ball")->transform.position();
    EXPECT_FLOAT_EQ(back.x, start.x);
    EXPECT_FLOAT_EQ(back.y, start.y);
    EXPECT_FLOAT_EQ(back.z, 0);
    EXPECT_FALSE(s.game.won());
    // Still free to move, and anything but a wall wins.
    s.game.Run("drag Ball by 0 -70");
    // The ball's lower edge is at -90 and the gloves begin at -80, so they overlap by 10. This
    // also depends on the return: a ball left at x 66 would pass the gloves, which end at x 20.
    EXPECT_TRUE(s.game.won());
}

TEST(Destroyer, RemovesWhatEntersAndWinsNothing) {
    ContactScene s(R"({ "name": "Area", "rect": { "size": [200, 200] }, "collider": { "trigger": true },
                       "scripts": [ { "class": "Destroyer" } ] },)" +
                   Piece("Ball", "[-300, 0]"));
    s.game.Run("drag Ball by 300 0");
    s.game.Frames(2);
    // FindAny also finds inactive objects, so null means that the ball is gone and not merely
    // hidden.
    EXPECT_EQ(s.game.FindAny("Ball"), nullptr);
    EXPECT_FALSE(s.game.won());
}

}  // namespace
}  // namespace googly::test

namespace googly::test {
namespace {

TEST(MoveTheCrease, ALineLetGoOverHimLandsExactlyUnderHim) {
    TestGame game;
    game.Open(59);
    game.Run("drag CreaseLine by 230 6");  // a little off; the slot squares it up
    Vec2 line = game.Find("CreaseLine")->Get<RectTransform>()->anchoredPosition();
    Vec2 slot = game.Find("BatsmanSlot")->Get<RectTransform>()->anchoredPosition();
    // Compared as equal floats and not within a tolerance: the drop has to copy the slot's
    // position, since a line left where the finger let go would be slightly off.
    EXPECT_FLOAT_EQ(line.x, slot.x);
    EXPECT_FLOAT_EQ(line.y, slot.y);
    game.Run("wait 1.5");
    EXPECT_TRUE(game.won());
}

struct LevelDrag {
    int level;
    // Commands for Run, separated by semicolons and carried out in order.
    const char* words;
    bool wins;
    const char* name;
};
void PrintTo(const LevelDrag& c, std::ostream* os) { *os << "level " << c.level << ": " << c.words; }

class ShippedContactDrags : public ::testing::TestWithParam<LevelDrag> {};

// 59: the line under him stays the piece a finger picks up, and saves him only
// after a second there. 21: play resumes only when no rain falls on the
// covers, however high the cloud.
TEST_P(ShippedContactDrags, WinOnlyAsThePlayerWouldExpect) {
    TestGame game;
    game.Open(GetParam().level);
    game.Run(GetParam().words);
    EXPECT_EQ(game.won(), GetParam().wins);
}

// The last waits in level 59 outlast the second it asks for, so a missing win there is not a
// matter of stopping early. In CreasePutBackAgain the first stay is cut short after a wait of 0.5,
// and the win comes from the stay after the second arrival. In level 21 the cloud is raised by 160
// in three cases and only the one moved by -280 wins, so there the sideways distance decides.
INSTANTIATE_TEST_SUITE_P(
    Drags, ShippedContactDrags,
    ::testing::Values(
        LevelDrag{59, "drag CreaseLine by 100 0; wait 2", false, "CreaseShortOfHim"},
        LevelDrag{59, "drag CreaseLine by 240 0; wait 0.2; drag CreaseLine by -240 0; wait 1.5", false,
                  "CreasePulledOutWithinTheSecond"},
        LevelDrag{59, "drag CreaseLine by 240 0; wait 0.2; drag CreaseLine by 200 0; wait 1.5", false,
                  "CreasePushedOnPastHim"},
        LevelDrag{59,
                  "drag CreaseLine by 240 0; wait 0.5; drag CreaseLine by -240 0; drag CreaseLine by 240 0; wait 1.5",
                  true, "CreasePutBackAgain"},
        LevelDrag{21, "drag RainCloud by 40 0; wait 1", false, "CloudNudgedAside"},
        LevelDrag{21, "drag RainCloud by 0 160; wait 1", false, "CloudRaisedStraightUp"},
        LevelDrag{21, "drag RainCloud by 220 160; wait 1", false, "CloudRainingOnTheCoversEdge"},
        LevelDrag{21, "drag RainCloud by -280 160; wait 1", true, "CloudClearOfThePitch"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace googly::test
