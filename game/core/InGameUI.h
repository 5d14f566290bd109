#pragma once
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/ScriptRegistry.h"
#include "engine/ui/Ui.h"

namespace googly {

class GameManager;
class Adtimming;

// The level toolbar: paid hint and skip, the rewarded video, restart, next and
// back. It keeps the key balance on screen and feeds the play counter.
class InGameUI : public Script {
public:
    SceneObject* FadeImage = nullptr;
    Animator* solutionAnim = nullptr;
    Animator* noSolutionAnim = nullptr;
    TextLabel* solutionKeys = nullptr;
    int solNo = 0;
    bool isGetSolution = false;
    GameManager* gameManager = nullptr;
    Adtimming* adtimming = nullptr;
    Animator* noAdsToShow = nullptr;
    bool isRewardButtonClicked = false;
    // Hint, skip and video: dimmed once the level is won, when nothing is left to pay for.
    std::vector<Button*> paidHelp;

    void Start() override;
    void Update() override;

    void GetSolution();
    void CloseSolution();
    void ads();
    void Skip();
    void Back();
    void NextButton();
    void Restart();

    static void describe(ScriptClass<InGameUI>& c);

private:
    // Pays (or spends) keys on the stored balance and shows the new one.
    void ChangeKeys(int amount);
    void CountPlay();
    bool LevelWon() const;
    static void Open(Animator* panel, bool on);
};

}  // namespace googly
