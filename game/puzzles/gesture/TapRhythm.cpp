#include "game/puzzles/gesture/TapRhythm.h"

namespace googly {

void TapRhythm::Start() {
    TapCount = 0;
    gameManager = FindFirst<GameManager>();
}

void TapRhythm::Update() {
    // A second finger on the screen spoils the tap.
    if (input().touchCount() == 1) {
        if (input().GetTouch(0).phase == TouchPhase::Ended) ++TapCount;
        Counted();
    }
    if (time().time > NewTime) TapCount = 0;
}

void TapRhythm::Success(Animator* anim, const char* flag) {
    if (anim) anim->SetBool(flag, true);
    Wait();
    TapCount = 0;
}

Routine TapRhythm::Wait() {
    co_await seconds(1.0f);
    if (gameManager) gameManager->isGameComplete = true;
}

}  // namespace googly
