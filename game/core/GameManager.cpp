/*
 * Runs a level up to its win window. Start finds the scene's objects by name or tag and lists the
 * wrong marks; Update then polls the marks and the flags that other scripts raise. A win unlocks
 * the next level and starts Wait, which opens the window, while a wrong answer only plays a sound.
 * The play count, which the toolbar also raises, decides when Update asks for an interstitial.
 */
#include "game/core/GameManager.h"

#include "engine/Engine.h"
#include "engine/store/PreferenceStore.h"
#include "game/audio/SoundManager.h"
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
    // One more than the index the Next button loads: in scene 5 this is 7, while Next opens 6.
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
    // Every level names its wrong marks so; the level's own scripts show and hide them.
    wrongMarks_.clear();
    // Searching from position 0 accepts the text only as a prefix, so "WrongCross2" is listed and
    // "MyWrongCross" is not.
    for (const auto& o : engine().objects())
        if (!o->destroyed() && o->name.rfind("WrongCross", 0) == 0) wrongMarks_.push_back({o.get(), false, {}});
    marksRead_ = false;
}

// Saves each mark's state as it compares, so a change is reported by one call only. A mark left up
// in the same place stays silent afterwards.
bool GameManager::WrongMarkRaised() {
    bool raised = false;
    for (WrongMark& m : wrongMarks_) {
        if (m.object->destroyed()) continue;
        const bool shown = m.object->activeInHierarchy();
        const Vec3 at = m.object->transform.position();
        if (marksRead_ && shown && (!m.shown || at != m.at)) raised = true;
        m.shown = shown;
        m.at = at;
    }
    // The marks' first state is the scene's own, not an answer.
    marksRead_ = true;
    return raised;
}

void GameManager::Update() {
    // The call stands first so that it runs even when the flag is set; skipped, it would report
    // the same mark a check later.
    const bool wrong = WrongMarkRaised() || isAnswerWrong;
    isAnswerWrong = false;
    if (isGameComplete) {
        // The sting only for the first raise: many levels keep raising the flag.
        if (!won_) PlaySound(*this, "Win");
        won_ = true;
        if (gameComplete) gameComplete->SetActive(true);
        UnlockNext();
        Wait();
        isGameComplete = false;
    } else if (wrong) {
        PlaySound(*this, "Wrong");
    }
    // Three counted plays do not trigger an ad, the fourth does. The stored count is cleared too,
    // since the next Start reads it back.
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

void GameManager::describe(ScriptClass<GameManager>& c) { c.field("gameWinObjects", &GameManager::gameWinObjects); }

GOOGLY_REGISTER_SCRIPT(GameManager);

}  // namespace googly
