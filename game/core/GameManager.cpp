#include "game/core/GameManager.h"

#include "engine/store/PreferenceStore.h"
#include "game/core/PrefKeys.h"
#include "game/services/Adtimming.h"

namespace googly {

void GameManager::Start() {
    const int index = currentBuildIndex();
    store().SetInt(prefs::kLevelPlaying, index);
    adtimming = FindFirst<Adtimming>();
    timePlayed = store().GetInt(prefs::kTimePlayer, 0);
    if (SceneObject* w = FindWithTag("WinWindow")) winScreen = w->Get<Animator>();
    gameComplete = FindWithTag("TickMark");
    nextSceneLoad = index + 2;
    if (gameComplete) gameComplete->SetActive(false);
    if (SceneObject* c = Find("Canvas")) {
        gameCanvas = c->Get<Canvas>();
        if (gameCanvas) gameCanvas->referenceResolution = {800, 600};
    }
    if (SceneObject* l = Find("LevelNo")) {
        levelNo = l->Get<TextLabel>();
        if (levelNo) levelNo->text = "Level " + std::to_string(index);
    }
}

void GameManager::Update() {
    if (isGameComplete) {
        won_ = true;
        if (gameComplete) gameComplete->SetActive(true);
        UnlockNext();
        Wait();
        isGameComplete = false;
    }
    if (timePlayed > 3 && adtimming) {
        adtimming->ShowInterstitialAd();
        timePlayed = 0;
        store().SetInt(prefs::kTimePlayer, 0);
    }
}

void GameManager::UnlockNext() {
    if (store().GetInt(prefs::kLevelAt, 0) < nextSceneLoad) store().RaiseInt(prefs::kLevelAt, nextSceneLoad);
}

Routine GameManager::Wait() {
    isGameComplete = false;
    co_await seconds(0.5f);
    co_await seconds(0.51f);
    if (winScreen) winScreen->SetBool("isGameWin", true);
    for (SceneObject* o : gameWinObjects)
        if (o) o->SetActive(false);
}

void GameManager::describe(ScriptClass<GameManager>& c) {
    c.field("gameWinObjects", &GameManager::gameWinObjects);
}

GOOGLY_REGISTER_SCRIPT(GameManager);

}  // namespace googly
