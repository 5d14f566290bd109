#pragma once
#include <string>

#include "engine/scene/ScriptRegistry.h"
#include "engine/ui/Ui.h"
#include "game/core/GameManager.h"

namespace googly {

// A digit keypad: each key types its own object name, so the scene names the
// keys "0" to "9". The answer is compared as a number written in digits, so
// "06" is 6 but nothing typed is not 0.
class KeyBoard : public Script {
public:
    TextLabel* InputField = nullptr;
    SceneObject* wrongTick = nullptr;
    int ansNo = 0;

    void Start() override;
    void ButtonPressed();
    void Clear();
    void Done();
    static void describe(ScriptClass<KeyBoard>& c);

private:
    Routine Wait();
    std::string inputString;
    GameManager* gameManager = nullptr;
};

}  // namespace googly
