#include "game/puzzles/tap/KeyBoard.h"

#include <algorithm>

#include "engine/ui/EventSystem.h"

namespace googly {

// The label keeps the scene's text and the wrong mark is left as the scene has it.
void KeyBoard::Start() { gameManager = FindFirst<GameManager>(); }

void KeyBoard::ButtonPressed() {
    // The key is the control the press selected.
    SceneObject* key = events().currentSelected();
    if (!key) return;
    inputString += key->name;
    if (InputField) InputField->text = inputString;
}

void KeyBoard::Clear() {
    inputString.clear();
    if (InputField) InputField->text.clear();
}

void KeyBoard::Done() {
    // A number written with leading zeros is still that number: "03" is 3.
    // Every zero but the last goes, so "00" is still 0.
    std::string typed = inputString;
    typed.erase(0, std::min(typed.find_first_not_of('0'), typed.size() - 1));
    if (typed == std::to_string(ansNo)) {
        if (gameManager) gameManager->isGameComplete = true;
        return;
    }
    if (!wrongTick) return;
    wrongTick->SetActive(true);
    Wait();
}

Routine KeyBoard::Wait() {
    co_await seconds(1.0f);
    if (wrongTick) wrongTick->SetActive(false);
    inputString.clear();
    if (InputField) InputField->text.clear();
    // Later wrong confirms end with this one.
    StopAllRoutines();
}

void KeyBoard::describe(ScriptClass<KeyBoard>& c) {
    c.field("InputField", &KeyBoard::InputField)
        .field("wrongTick", &KeyBoard::wrongTick)
        .field("ansNo", &KeyBoard::ansNo)
        .handler("ButtonPressed", &KeyBoard::ButtonPressed)
        .handler("Clear", &KeyBoard::Clear)
        .handler("Done", &KeyBoard::Done);
}
GOOGLY_REGISTER_SCRIPT(KeyBoard);

}  // namespace googly
