#pragma once
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/ScriptRegistry.h"
#include "engine/ui/Ui.h"

namespace googly {

class Adtimming;

// The level controller: labels the level, watches the win flag, unlocks the
// next level, opens the win window and paces interstitials.
class GameManager : public Script {
public:
    Canvas* gameCanvas = nullptr;
    TextLabel* levelNo = nullptr;
    bool isGameComplete = false;
    SceneObject* gameComplete = nullptr;
    std::vector<SceneObject*> gameWinObjects;
    Animator* winScreen = nullptr;
    int nextSceneLoad = 0;
    int timePlayed = 0;
    Adtimming* adtimming = nullptr;

    void Start() override;
    void Update() override;
    static void describe(ScriptClass<GameManager>& c);

    // Whether a win was seen since this scene started: the toolbar's paid help
    // closes then, and the driver reports it.
    bool wonThisScene() const { return won_; }
    // Opens the level after this one in the grid; never closes one already open.
    void UnlockNext();

private:
    Routine Wait();
    bool won_ = false;
};

}  // namespace googly
