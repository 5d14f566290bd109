#include "engine/scene/ScriptRegistry.h"
#include "engine/ui/Ui.h"
#include "game/core/GameManager.h"

namespace googly {

// The stepper levels: a count from 0 with plus, minus and confirm; a wrong
// confirm shows the mark for a second. The label is `no`.
class NumberStepper : public Script {
public:
    TextLabel* no = nullptr;
    SceneObject* wrong = nullptr;
    int answer = 0;
    // Otherwise the label shows the number from before this frame's presses,
    // and catches up a frame late.
    bool labelAfterPresses = false;

    void Start() override;
    void Update() override;
    void AddNo() { isAddNo = true; }
    void MinusNo() { isMinusNo = true; }
    void Done();

    static void describe(ScriptClass<NumberStepper>& c) {
        c.field("no", &NumberStepper::no)
            .field("wrong", &NumberStepper::wrong)
            .field("answer", &NumberStepper::answer)
            .field("labelAfterPresses", &NumberStepper::labelAfterPresses)
            .handler("AddNo", &NumberStepper::AddNo)
            .handler("MinusNo", &NumberStepper::MinusNo)
            .handler("Done", &NumberStepper::Done);
    }

private:
    void ApplyPresses();
    void ShowNumber() {
        if (no) no->text = std::to_string(number);
    }
    Routine Wait();
    int number = 0;
    bool isAddNo = false;
    bool isMinusNo = false;
    GameManager* gameManager = nullptr;
};
GOOGLY_REGISTER_SCRIPT(NumberStepper);

void NumberStepper::Start() {
    gameManager = FindFirst<GameManager>();
    if (wrong) wrong->SetActive(false);
}

void NumberStepper::Update() {
    if (!labelAfterPresses) ShowNumber();
    ApplyPresses();
    if (labelAfterPresses) ShowNumber();
}

// A minus at 0 keeps waiting until the number is above 0.
void NumberStepper::ApplyPresses() {
    if (isAddNo) {
        isAddNo = false;
        ++number;
    }
    if (isMinusNo && number != 0) {
        --number;
        isMinusNo = false;
    }
}

void NumberStepper::Done() {
    if (number == answer) {
        if (gameManager) gameManager->isGameComplete = true;
        return;
    }
    if (!wrong) return;
    wrong->SetActive(true);
    Wait();
}

Routine NumberStepper::Wait() {
    co_await seconds(1.0f);
    if (wrong) wrong->SetActive(false);
}

// The shipped stepper levels, each under its own name with its answer fixed.
[[maybe_unused]] const bool kStepperLevels =
    // Both ends: a wicket at each end of the pitch, 3 + 3 stumps.
    RegisterVariant("Level9", "NumberStepper", {{"answer", 6}, {"labelAfterPresses", false}}) &&
    // Down Under: an Aussie 3/17 is 3 wickets for 17 runs.
    RegisterVariant("Level18", "NumberStepper", {{"answer", 17}, {"labelAfterPresses", true}}) &&
    // Overthrows: 2 runs, then 4 overthrows to the rope.
    RegisterVariant("Level22", "NumberStepper", {{"answer", 6}, {"labelAfterPresses", false}}) &&
    // Quack: out for a duck, so the answer is the starting 0.
    RegisterVariant("Level25", "NumberStepper", {{"answer", 0}, {"labelAfterPresses", false}}) &&
    // Seven-ball over: the no-ball is bowled again.
    RegisterVariant("Level39", "NumberStepper", {{"answer", 7}, {"labelAfterPresses", false}}) &&
    // Five point two: 5 overs and 2 balls, 5 x 6 + 2.
    RegisterVariant("Level43", "NumberStepper", {{"answer", 32}, {"labelAfterPresses", false}}) &&
    // Count the fielders: nine plus the bowler and the keeper; batsmen and umpires don't field.
    RegisterVariant("Level67", "NumberStepper", {{"answer", 11}, {"labelAfterPresses", true}});

}  // namespace googly
