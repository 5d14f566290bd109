/*
 * Moves a dragged piece and leaves the verdict to its subclass. Awake finds the components, Start
 * records the home position, and each drag event shifts the anchored position; on release
 * OnEndDrag calls EndOfDrag, where TagTargetPiece, for one, calls Win if its contact flag is up.
 * Trigger reports keep that flag current between drags too, and results reach the game as flags on
 * GameManager.
 */
#include "game/puzzles/drag/DragHandle.h"

namespace googly {

void DragHandle::Awake() {
    rectTransform = object()->Get<RectTransform>();
    canvasGroup = object()->Get<CanvasGroup>();
    // A piece placed without its canvas wired still moves with the finger.
    if (!canvas)
        for (SceneObject* o = object()->parent(); o && !canvas; o = o->parent()) canvas = o->Get<Canvas>();
}

void DragHandle::Start() {
    gameManager = FindFirst<GameManager>();
    defPos = object()->transform.position().xy();
}

void DragHandle::BlockHits(bool on) {
    if (canvasGroup) canvasGroup->blocksRaycasts = on;
}

void DragHandle::OnBeginDrag(PointerEvent&) { BlockHits(false); }

void DragHandle::OnDrag(PointerEvent& e) {
    if (!rectTransform || !canvas || canvas->scaleFactor <= 0) return;
    // Pointer movement is divided by the canvas scale: 30 at a scale of 1.5 moves the piece 20
    // units.
    const float s = canvas->scaleFactor;
    rectTransform->SetAnchoredPosition(rectTransform->anchoredPosition() + e.delta / s);
}

void DragHandle::OnEndDrag(PointerEvent&) {
    BlockHits(true);
    EndOfDrag();
}

void DragHandle::ReturnToStart() {
    PutBack();
    if (gameManager) gameManager->isAnswerWrong = true;
}

void DragHandle::PutBack() { object()->transform.SetPosition({defPos.x, defPos.y, 0}); }

void DragHandle::SnapOnto(const Transform& target) { object()->transform.SetPosition(target.position()); }

void DragHandle::Win() {
    if (gameManager) gameManager->isGameComplete = true;
}

void TrackedContactPiece::Start() {
    DragHandle::Start();
    isTriggered = false;
}

void TrackedContactPiece::OnTriggerEnter2D(Collider2D& other) {
    if (!Counts(other)) return;
    Touching(other);
    isTriggered = true;
}

void TrackedContactPiece::OnTriggerStay2D(Collider2D& other) { OnTriggerEnter2D(other); }

void TrackedContactPiece::OnTriggerExit2D(Collider2D& other) {
    if (Counts(other)) isTriggered = false;
}

// Runs again on each later qualifying touch, so Latch can replace what an earlier one stored while
// isTrigger stays true.
void LatchedContactPiece::OnTriggerEnter2D(Collider2D& other) {
    if (!Counts(other)) return;
    isTrigger = true;
    Latch(other);
}

bool TagTargetPiece::Counts(const Collider2D& other) const { return other.object()->tag == tag_; }

void TagTargetPiece::EndOfDrag() {
    if (isTriggered) Win();
}

}  // namespace googly
