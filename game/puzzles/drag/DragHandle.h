#pragma once
#include "engine/physics/Physics.h"
#include "engine/scene/ScriptRegistry.h"
#include "engine/ui/Ui.h"
#include "game/core/GameManager.h"

namespace googly {

// The press-drag-release behaviour every draggable piece shares. The piece
// moves by the finger's own movement in canvas units, so it stays under the
// finger on any screen, and lets pointer hits through while held so that
// whatever lies beneath it can take the drop.
class DragHandle : public Script, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    void Awake() override;
    void Start() override;
    void OnBeginDrag(PointerEvent&) override;
    void OnDrag(PointerEvent& e) override;
    void OnEndDrag(PointerEvent&) override;

protected:
    // The piece's own decision once it is let go; hits are already back on.
    virtual void EndOfDrag() {}

    void BlockHits(bool on);
    // Back to where the scene started it (z is always 0): the level sends the
    // answer back, and the level controller sounds it as wrong.
    void ReturnToStart();
    // The same move for a piece that is a tool rather than an answer.
    void PutBack();
    // Onto the touched object's full world position.
    void SnapOnto(const Transform& target);
    void Win();

    template <class T>
    static void describeHandle(ScriptClass<T>& c) {
        c.field("canvas", static_cast<Canvas * T::*>(&DragHandle::canvas));
    }

    Canvas* canvas = nullptr;
    RectTransform* rectTransform = nullptr;
    CanvasGroup* canvasGroup = nullptr;
    GameManager* gameManager = nullptr;
    Vec2 defPos;  // world units
};

// A piece that knows whether it touches its target right now: the flag
// follows the target's enter, stay and leave reports.
class TrackedContactPiece : public DragHandle {
public:
    void Start() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerStay2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

protected:
    virtual bool Counts(const Collider2D& other) const = 0;
    virtual void Touching(Collider2D&) {}
    bool isTriggered = false;
};

// A piece that remembers its first qualifying touch for good: every later
// drop counts, wherever it happens.
class LatchedContactPiece : public DragHandle {
public:
    void OnTriggerEnter2D(Collider2D& other) override;

protected:
    virtual bool Counts(const Collider2D& other) const = 0;
    virtual void Latch(Collider2D& other) = 0;
    bool isTrigger = false;
};

// Wins when dropped while touching an object with the given tag; the piece
// stays where it was let go either way. Presses are taken and ignored.
class TagTargetPiece : public TrackedContactPiece, public PointerDownHandler {
public:
    void OnPointerDown(PointerEvent&) override {}

protected:
    explicit TagTargetPiece(const char* tag) : tag_(tag) {}
    bool Counts(const Collider2D& other) const override;
    void EndOfDrag() override;

private:
    const char* tag_;
};

}  // namespace googly
