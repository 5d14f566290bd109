#pragma once
#include "engine/physics/Physics.h"
#include "engine/scene/ScriptRegistry.h"
#include "game/core/GameManager.h"

namespace googly {

// A trigger area whose flag follows what overlaps it: enter and stay say
// "inside", leave says "outside". Unfiltered areas are cleared by any leave,
// even while something else is still in; the next stay sets them again.
class ContactTrigger : public Script {
public:
    void Start() override { gameManager = FindFirst<GameManager>(); }
    void OnTriggerEnter2D(Collider2D& other) override {
        if (Matches(other)) Inside(true);
    }
    void OnTriggerStay2D(Collider2D& other) override {
        if (Matches(other)) Inside(true);
    }
    void OnTriggerExit2D(Collider2D& other) override {
        if (Matches(other)) Inside(false);
    }

protected:
    virtual bool Matches(const Collider2D&) const { return true; }
    virtual void Inside(bool inside) = 0;
    void Win() {
        if (gameManager) gameManager->isGameComplete = true;
    }
    static bool Tagged(const Collider2D& other, const char* tag) { return other.object()->tag == tag; }

    GameManager* gameManager = nullptr;
};

// The flag must still hold when a wait started on a frame that had it ends;
// one wait starts on every such frame, so a break in between does not matter.
class ConfirmedContact : public ContactTrigger {
public:
    void Update() override {
        if (Holds()) Wait();
    }

protected:
    explicit ConfirmedContact(float delay) : delay_(delay) {}
    virtual bool Holds() const = 0;

private:
    Routine Wait() {
        co_await seconds(delay_);
        if (Holds()) Win();
    }
    float delay_;
};

}  // namespace googly
