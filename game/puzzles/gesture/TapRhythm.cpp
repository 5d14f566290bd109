/*
 * Counts single-finger lifts and hands each such frame to the subclass through Counted, which runs
 * before the deadline check so that a Renew made there keeps the count alive.
 */
#include "game/puzzles/gesture/TapRhythm.h"

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Ui.h"

namespace googly {

void TapRhythm::Start() {
    TapCount = 0;
    gameManager = FindFirst<GameManager>();
}

void TapRhythm::Update() {
    // A second finger on the screen spoils the tap.
    if (input().touchCount() == 1 && OnArea(input().GetTouch(0).position)) {
        if (input().GetTouch(0).phase == TouchPhase::Ended) ++TapCount;
        Counted();
    }
    if (time().time > NewTime) TapCount = 0;
}

bool TapRhythm::OnArea(Vec2 screen) const {
    if (!tapArea) return true;
    const auto* rect = tapArea->Get<RectTransform>();
    return rect && rect->Contains(engine().ScreenToCanvas(screen));
}

void TapRhythm::Success(Animator* anim, const char* flag) {
    if (anim) anim->SetBool(flag, true);
    Wait();
    // Cleared now, without waiting for the second in Wait to pass, so the winning taps cannot add
    // up to another success.
    TapCount = 0;
}

Routine TapRhythm::Wait() {
    co_await seconds(1.0f);
    if (gameManager) gameManager->isGameComplete = true;
}

}  // namespace googly
