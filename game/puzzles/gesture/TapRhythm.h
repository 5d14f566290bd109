#pragma once
#include "engine/anim/Animator.h"
#include "engine/scene/ScriptRegistry.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"

namespace googly {

// Quick taps anywhere on the screen, read from the raw touches, or only on
// `tapArea` when it is set: a touch elsewhere is no touch at all. A pause
// longer than MaxDubbleTapTime with no finger down starts the count again.
class TapRhythm : public Script {
public:
    float MaxDubbleTapTime = 0;
    SceneObject* tapArea = nullptr;

    void Start() override;
    void Update() override;

protected:
    template <class T>
    static void describeRhythm(ScriptClass<T>& c) {
        c.field("MaxDubbleTapTime", static_cast<float T::*>(&TapRhythm::MaxDubbleTapTime))
            .field("tapArea", static_cast<SceneObject * T::*>(&TapRhythm::tapArea));
    }
    // Called on every frame with exactly one touch, after it is counted.
    virtual void Counted() = 0;
    // The flag is up: a second later the level is won.
    void Success(Animator* anim, const char* flag);
    bool InTime() const { return time().time <= NewTime; }
    void Renew() { NewTime = time().time + MaxDubbleTapTime; }

    int TapCount = 0;

private:
    Routine Wait();
    bool OnArea(Vec2 screen) const;
    double NewTime = 0;
    GameManager* gameManager = nullptr;
};

}  // namespace googly
