#include "game/core/InGameUI.h"

#include "engine/store/PreferenceStore.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/core/KeyBalance.h"
#include "game/core/MenuScene.h"
#include "game/core/PrefKeys.h"
#include "game/services/Adtimming.h"

namespace googly {

namespace {
const char* kPanelFlag = "isSolution";
const char* kButtons = "Buttons";
}  // namespace

void InGameUI::Open(Animator* panel, bool on) {
    if (panel) panel->SetBool(kPanelFlag, on);
}

void InGameUI::Start() {
    gameManager = FindFirst<GameManager>();
    solNo = keys::Load(store());
    isGetSolution = false;
    if (solutionKeys) solutionKeys->text = std::to_string(solNo);
    if (FadeImage) {
        FadeImage->SetActive(true);
        // Our animator has no play-on-show; the fade's own flag stands in for it.
        if (auto* fade = FadeImage->Get<Animator>(); fade && fade->HasFlag("isFade")) fade->SetBool("isFade", true);
    }
    adtimming = FindFirst<Adtimming>();
}

bool InGameUI::LevelWon() const { return gameManager && gameManager->wonThisScene(); }

void InGameUI::Update() {
    if (LevelWon())
        for (Button* b : paidHelp)
            if (b) b->interactable = false;
    if (!adtimming) return;
    if (adtimming->inGameUIAdsShown && isRewardButtonClicked) {
        ChangeKeys(1);
        adtimming->inGameUIAdsShown = false;
        isRewardButtonClicked = false;
    } else if (adtimming->isRewardedAdFailed) {
        // Only a video asked for here is answered here; the menu answers its own.
        if (isRewardButtonClicked) Open(noAdsToShow, true);
        adtimming->isRewardedAdFailed = false;
    }
}

void InGameUI::ChangeKeys(int amount) {
    solNo = keys::Change(store(), amount);
    if (solutionKeys) solutionKeys->text = std::to_string(solNo);
}

void InGameUI::CountPlay() {
    if (!gameManager) return;
    // Counted on the stored count, which may not have been read yet.
    gameManager->timePlayed = store().AddInt(prefs::kTimePlayer, 1, 0);
}

void InGameUI::GetSolution() {
    // The win window stands over the level: a solution now would only cost a key.
    if (LevelWon()) return;
    if (solNo > 0 && !isGetSolution) {
        ChangeKeys(-1);
        isGetSolution = true;
        Open(solutionAnim, true);
    } else if (isGetSolution) {
        Open(solutionAnim, true);
    } else {
        Open(noSolutionAnim, true);
    }
    PlaySound(*this, kButtons);
}

void InGameUI::CloseSolution() {
    PlaySound(*this, kButtons);
    Open(solutionAnim, false);
    Open(noSolutionAnim, false);
    Open(noAdsToShow, false);
}

void InGameUI::ads() {
    // A video would play over the win window; Next is the way on from here.
    if (LevelWon()) return;
    PlaySound(*this, kButtons);
    if (!adtimming) return;
    isRewardButtonClicked = true;
    // The last video's later events leave the shared flag up; they must not pay for this one.
    adtimming->inGameUIAdsShown = false;
    adtimming->ShowRewardedVideo();
}

void InGameUI::Skip() {
    // Next is free once the level is won.
    if (LevelWon()) return;
    if (solNo > 1) {
        ChangeKeys(-2);
        // What was paid for stays open in the grid, as a win would leave it; a
        // skip is still no win and no play for the interstitial's count.
        if (gameManager) gameManager->UnlockNext();
        LoadScene(currentBuildIndex() + 1);
    } else {
        Open(noSolutionAnim, true);
    }
    PlaySound(*this, kButtons);
}

void InGameUI::Back() {
    LoadScene(kMenuScene);
    PlaySound(*this, kButtons);
}

void InGameUI::NextButton() {
    LoadScene(currentBuildIndex() + 1);
    CountPlay();
    PlaySound(*this, kButtons);
}

void InGameUI::Restart() {
    CountPlay();
    LoadScene(currentBuildIndex());
    PlaySound(*this, kButtons);
}

void InGameUI::describe(ScriptClass<InGameUI>& c) {
    c.field("FadeImage", &InGameUI::FadeImage)
        .field("solutionAnim", &InGameUI::solutionAnim)
        .field("noSolutionAnim", &InGameUI::noSolutionAnim)
        .field("solutionKeys", &InGameUI::solutionKeys)
        .field("noAdsToShow", &InGameUI::noAdsToShow)
        .field("paidHelp", &InGameUI::paidHelp)
        .handler("GetSolution", &InGameUI::GetSolution)
        .handler("CloseSolution", &InGameUI::CloseSolution)
        .handler("ads", &InGameUI::ads)
        .handler("Skip", &InGameUI::Skip)
        .handler("Back", &InGameUI::Back)
        .handler("NextButton", &InGameUI::NextButton)
        .handler("Restart", &InGameUI::Restart);
}

GOOGLY_REGISTER_SCRIPT(InGameUI);

}  // namespace googly
