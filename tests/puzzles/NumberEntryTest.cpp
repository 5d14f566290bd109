// The stepper levels and the keypad, played through the shipped scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/support/SceneFile.h"
#include "tests/support/TestGame.h"

namespace googly::test {
namespace {

std::string LabelOf(const TestGame& g, const std::string& name) { return g.FindAny(name)->Get<TextLabel>()->text; }
bool Shown(const TestGame& g, const std::string& name) { return g.FindAny(name)->activeSelf(); }

// Two fingers on the same control, lifted on consecutive frames: two clicks,
// one frame apart. No input word lands presses that close together.
void ClickTwiceOnConsecutiveFrames(TestGame& g, const std::string& name) {
    Vec2 p = g.driver.ScreenPointOf(name);
    g.engine->QueueInput({RawInput::Kind::PointerDown, 0, p, {}});
    g.engine->QueueInput({RawInput::Kind::PointerDown, 1, p, {}});
    g.Frames(1);
    g.engine->QueueInput({RawInput::Kind::PointerUp, 0, p, {}});
    g.Frames(1);
    g.engine->QueueInput({RawInput::Kind::PointerUp, 1, p, {}});
    g.Frames(2);
}

struct StepperCase {
    int level;
    bool labelLags;         // the label is written before the frame's presses are applied
    const char* wrongMark;  // the scene's own cross
    const char* name;
};

void PrintTo(const StepperCase& c, std::ostream* os) { *os << c.name; }

const StepperCase kSteppers[] = {
    {9, true, "WrongCross", "Level9"},    {18, false, "WrongCross", "Level18"}, {22, true, "WrongCross", "Level22"},
    {25, true, "WrongCross", "Level25"},  {39, true, "WrongCross", "Level39"},  {43, true, "WrongCross", "Level43"},
    {67, false, "WrongCross", "Level67"},
};

class Stepper : public ::testing::TestWithParam<StepperCase> {
protected:
    void SetUp() override { game.Open(GetParam().level); }
    std::string count() const { return LabelOf(game, "Count"); }
    TestGame game;
};

TEST_P(Stepper, MinusAtZeroWaitsAndCancelsTheNextPlus) {
    std::vector<std::string> seen;
    game.driver.afterFrame = [&] { seen.push_back(count()); };
    game.Run("tap Minus");
    EXPECT_EQ(count(), "0");
    game.Run("tap Plus");
    EXPECT_EQ(count(), "0");
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "1"), 0) << "the cancelled plus showed on the label";
    // The waiting minus is used up: the next plus counts.
    game.Run("tap Plus");
    EXPECT_EQ(count(), "1");
    game.Run("tap Minus");
    EXPECT_EQ(count(), "0");
}

TEST_P(Stepper, PressesInOneFrameCountOnceAndOnConsecutiveFramesTwice) {
    game.Run("hold Plus+Plus 0");
    EXPECT_EQ(count(), "1");
    ClickTwiceOnConsecutiveFrames(game, "Plus");
    EXPECT_EQ(count(), "3");
}

TEST_P(Stepper, LabelCatchesUpOneFrameLateUnlessWrittenAfterThePresses) {
    game.Run("press Plus; release Plus");
    EXPECT_EQ(count(), GetParam().labelLags ? "0" : "1");
    game.Run("frames 1");
    EXPECT_EQ(count(), "1");
}

TEST_P(Stepper, WrongConfirmsHalfASecondApartShowTheMarkOnceForOneSecond) {
    const std::string mark = GetParam().wrongMark;
    EXPECT_FALSE(Shown(game, mark));
    game.Run("tap Plus");  // 1 is no level's answer
    int shownFrames = 0, shows = 0;
    bool before = false;
    game.driver.afterFrame = [&] {
        bool now = Shown(game, mark);
        shownFrames += now;
        shows += now && !before;
        before = now;
    };
    game.Run("tap OK; wait 0.5; tap OK; wait 1.5");
    EXPECT_EQ(shows, 1);
    EXPECT_FALSE(Shown(game, "TickMark")) << "a wrong answer flashed the win's tick";
    // Hidden a second after the first press; the second routine finds it hidden.
    EXPECT_GE(shownFrames, 58);
    EXPECT_LE(shownFrames, 62);
    EXPECT_FALSE(game.won());
}

INSTANTIATE_TEST_SUITE_P(Levels, Stepper, ::testing::ValuesIn(kSteppers),
                         [](const auto& info) { return std::string(info.param.name); });

struct ConfirmCase {
    int level;
    const char* words;
    bool wins;
};

// Confirm reads the number as it is at the press: a plus landing in the same frame does not count.
TEST(StepperConfirm, UsesTheNumberFromBeforeAPlusInTheSameFrame) {
    const ConfirmCase cases[] = {
        {25, "hold Plus+OK 0", true},
        {9, "tap Plus x5; hold Plus+OK 0", false},
        {9, "tap Plus x5; hold Plus+OK 0; tap OK", true},
        {18, "tap Plus x16; hold Plus+OK 0", false},
        {43, "tap Plus x33; tap Minus; tap OK", true},
    };
    for (const ConfirmCase& c : cases) {
        TestGame game;
        game.Open(c.level);
        game.Run(c.words);
        game.Frames(2);
        EXPECT_EQ(game.won(), c.wins) << "level " << c.level << ": " << c.words;
    }
}

// A small keypad with its own answer, on the shared level frame.
std::string KeypadScene(int ansNo) {
    std::string keys;
    for (const char* k : {"0", "6"})
        keys +=
            std::string(R"({ "name": ")") + k + R"(", "rect": { "pos": [)" + (k[0] == '0' ? "0" : "80") +
            R"(, 0], "size": [60, 60] }, "image": "keypad_key", "button": { "onClick": "Keypad.ButtonPressed" } },)";
    return R"({ "include": "frame/level.json", "question": "Type it", "solution": "Type it", "objects": [
        { "name": "Display", "rect": { "pos": [0, 100], "size": [200, 60] }, "text": { "value": "" } },)" +
           keys + R"(
        { "name": "Clear", "rect": { "pos": [-80, -80], "size": [60, 60] }, "image": "keypad_key", "button": { "onClick": "Keypad.Clear" } },
        { "name": "OK", "rect": { "pos": [80, -80], "size": [60, 60] }, "image": "button_ok", "button": { "onClick": "Keypad.Done" } },
        { "name": "WrongCross", "active": false, "rect": { "pos": [-200, 0], "size": [80, 80] }, "image": "wrong_cross" },
        { "name": "Keypad", "scripts": [ { "class": "KeyBoard", "InputField": "Display", "wrongTick": "WrongCross", "ansNo": )" +
           std::to_string(ansNo) + R"( } ] }
    ] })";
}

struct TypedCase {
    int ansNo;
    const char* words;
    bool wins;
};

// The typed digits are read as a number; nothing typed is no number.
TEST(KeyBoard, ComparesTheTypedTextWithTheAnswer) {
    const TypedCase cases[] = {
        {6, "tap 6; tap OK", true},
        {6, "tap 0; tap 6; tap OK", true},  // "06" is 6
        {6, "tap 0; tap 0; tap 6; tap OK", true},
        {6, "tap 6; tap 0; tap OK", false},
        {6, "tap 6; tap 6; tap OK", false},
        {6, "tap OK", false},
        {0, "tap OK", false},  // nothing typed is not 0
        {0, "tap 0; tap OK", true},
        {0, "tap 0; tap 0; tap OK", true},
        {6, "tap 0; tap Clear; tap 6; tap OK", true},
        {6, "tap 0; tap OK; wait 1.1; tap 6; tap OK", true},  // the wrong answer's text is gone
    };
    for (const TypedCase& c : cases) {
        SceneFile scene(KeypadScene(c.ansNo));
        TestGame game;
        game.OpenFixtureText(scene.path(), 3);
        game.Run(c.words);
        game.Frames(2);
        EXPECT_EQ(game.won(), c.wins) << "answer " << c.ansNo << ": " << c.words;
    }
}

class FruitBowlKeypad : public ::testing::Test {
protected:
    void SetUp() override { game.Open(3); }
    std::string display() const { return LabelOf(game, "Display"); }
    bool cross() const { return Shown(game, "WrongCross"); }
    TestGame game;
};

TEST_F(FruitBowlKeypad, KeysWhileTheCrossShowsAreTypedThenClearedWithIt) {
    game.Run("tap 6; tap OK");
    EXPECT_TRUE(cross());
    game.Run("tap 1; tap 2");
    EXPECT_EQ(display(), "612");
    EXPECT_TRUE(cross());
    game.Run("wait 0.95");
    EXPECT_FALSE(cross());
    EXPECT_EQ(display(), "");
    game.Run("tap 3; tap OK");
    EXPECT_TRUE(game.won());
}

TEST_F(FruitBowlKeypad, ClearWhileTheCrossShowsEmptiesAtOnceAndLeavesTheCross) {
    game.Run("tap 6; tap OK; tap Clear");
    EXPECT_EQ(display(), "");
    EXPECT_TRUE(cross());
    game.Run("wait 1.0");
    EXPECT_FALSE(cross());
}

// The first wrong answer's routine ends every later one, so text typed after
// it survives the second one's second.
TEST_F(FruitBowlKeypad, OverlappingWrongConfirmsEndTogether) {
    game.Run("tap 6; tap OK; wait 0.5; tap 5; tap OK");
    EXPECT_TRUE(cross());
    game.Run("wait 0.45");
    EXPECT_FALSE(cross());
    EXPECT_EQ(display(), "");
    game.Run("tap 3; wait 0.6");
    EXPECT_EQ(display(), "3");
    EXPECT_FALSE(cross());
    game.Run("tap OK");
    EXPECT_TRUE(game.won());
}

}  // namespace
}  // namespace googly::test
