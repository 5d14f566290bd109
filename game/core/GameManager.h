#pragma once
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/ScriptRegistry.h"
#include "engine/ui/Ui.h"

namespace googly {

class Adtimming;

// The level controller: labels the level, watches the win flag, unlocks the
// next level, opens the win window and paces interstitials. It also gives the
// answers their sounds: a sting at the win, a soft "wrong" when a wrong mark
// comes up (or moves onto another item) or a piece is sent back.
class GameManager : public Script {
public:
    Canvas* gameCanvas = nullptr;
    TextLabel* levelNo = nullptr;
    bool isGameComplete = false;
    // Raised by a piece the level sends back (a drop off target, a ball off the
    // walls); the controller sounds it in its next check and lowers it.
    bool isAnswerWrong = false;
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
    // Whether a wrong mark came up since the last check.
    bool WrongMarkRaised();

    struct WrongMark {
        SceneObject* object;
        bool shown;
        Vec3 at;
    };
    std::vector<WrongMark> wrongMarks_;
    bool marksRead_ = false;
    bool won_ = false;
};

}  // namespace googly
