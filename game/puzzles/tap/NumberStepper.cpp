#include "game/puzzles/tap/NumberStepper.h"

namespace googly {

namespace stepper {

void ApplyPresses(int& number, bool& plus, bool& minus) {
    if (plus) {
        plus = false;
        ++number;
    }
    if (minus && number != 0) {
        --number;
        minus = false;
    }
}

}  // namespace stepper

void StepperLayoutA::Start() {
    gameManager = FindFirst<GameManager>();
    if (wrong) wrong->SetActive(false);
}

void StepperLayoutA::Update() {
    if (no) no->text = std::to_string(nol);
    stepper::ApplyPresses(nol, isAddNo, isMinusNo);
}

void StepperLayoutA::Done() {
    if (nol == answer_) {
        if (gameManager) gameManager->isGameComplete = true;
        return;
    }
    if (!wrong) return;
    wrong->SetActive(true);
    Wait();
}

Routine StepperLayoutA::Wait() {
    co_await seconds(1.0f);
    if (wrong) wrong->SetActive(false);
}

void StepperLayoutB::Start() { gameManager = FindFirst<GameManager>(); }

void StepperLayoutB::Update() {
    stepper::ApplyPresses(no, isAdd, isMinus);
    if (textNo) textNo->text = std::to_string(no);
}

void StepperLayoutB::OkButton() {
    if (no == answer_) {
        if (gameManager) gameManager->isGameComplete = true;
        return;
    }
    if (!wrongTick) return;
    wrongTick->SetActive(true);
    Wait();
}

Routine StepperLayoutB::Wait() {
    co_await seconds(1.0f);
    if (wrongTick) wrongTick->SetActive(false);
}

}  // namespace googly
