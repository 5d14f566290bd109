#pragma once
#include <vector>

#include "engine/scene/ScriptRegistry.h"
#include "engine/ui/Ui.h"

namespace googly {

// The level grid: button j opens level j + 1; buttons past the unlock mark are locked.
class LevelSelect : public Script {
public:
    std::vector<Button*> lvlButtons;
    // Lock badges, one per button in the same order; shown on locked buttons.
    std::vector<SceneObject*> locks;

    void Start() override;
    void LevelNo(int leveNo);
    static void describe(ScriptClass<LevelSelect>& c);
};

}  // namespace googly
