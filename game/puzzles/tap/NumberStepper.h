#pragma once
#include "engine/scene/ScriptRegistry.h"
#include "engine/ui/Ui.h"
#include "game/core/GameManager.h"

namespace googly {

// Shared by the stepper levels: a count from 0 with plus, minus and confirm.
// Two field layouts exist; they differ in names and in when the label is written.
namespace stepper {

// Applies pending presses. A minus at 0 keeps waiting until the number is above 0.
void ApplyPresses(int& number, bool& plus, bool& minus);

}  // namespace stepper

// Layout A: the label is `no`, the number `nol`; the label shows the number
// from before this frame's presses.
class StepperLayoutA : public Script {
public:
    TextLabel* no = nullptr;
    SceneObject* wrong = nullptr;

    void Start() override;
    void Update() override;
    void AddNo() { isAddNo = true; }
    void MinusNo() { isMinusNo = true; }
    void Done();

protected:
    explicit StepperLayoutA(int answer) : answer_(answer) {}
    template <class T>
    static void describeLayout(ScriptClass<T>& c) {
        c.field("no", static_cast<TextLabel * T::*>(&StepperLayoutA::no))
            .field("wrong", static_cast<SceneObject * T::*>(&StepperLayoutA::wrong))
            .handler("AddNo", static_cast<void (T::*)()>(&StepperLayoutA::AddNo))
            .handler("MinusNo", static_cast<void (T::*)()>(&StepperLayoutA::MinusNo))
            .handler("Done", static_cast<void (T::*)()>(&StepperLayoutA::Done));
    }

private:
    Routine Wait();
    int nol = 0;
    bool isAddNo = false;
    bool isMinusNo = false;
    GameManager* gameManager = nullptr;
    const int answer_;
};

// Layout B: the label is `textNo`, the number `no`; the label is written after the presses.
class StepperLayoutB : public Script {
public:
    TextLabel* textNo = nullptr;
    SceneObject* wrongTick = nullptr;

    void Start() override;
    void Update() override;
    void AddNo() { isAdd = true; }
    void MinusNo() { isMinus = true; }
    void OkButton();

protected:
    explicit StepperLayoutB(int answer) : answer_(answer) {}
    template <class T>
    static void describeLayout(ScriptClass<T>& c) {
        c.field("textNo", static_cast<TextLabel * T::*>(&StepperLayoutB::textNo))
            .field("wrongTick", static_cast<SceneObject * T::*>(&StepperLayoutB::wrongTick))
            .handler("AddNo", static_cast<void (T::*)()>(&StepperLayoutB::AddNo))
            .handler("MinusNo", static_cast<void (T::*)()>(&StepperLayoutB::MinusNo))
            .handler("OkButton", static_cast<void (T::*)()>(&StepperLayoutB::OkButton));
    }

private:
    Routine Wait();
    int no = 0;
    bool isAdd = false;
    bool isMinus = false;
    GameManager* gameManager = nullptr;
    const int answer_;
};

}  // namespace googly
