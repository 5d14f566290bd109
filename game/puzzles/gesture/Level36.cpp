#include "game/puzzles/gesture/TiltMover.h"

namespace googly {

// The village pond: tilt the phone (or flick the water up) and the ball
// floats up (or sinks); the first touch of the fielder's hand wins and holds
// it there.
class Level36 : public TiltMover {
public:
    Level36() : TiltMover(false) {}
    // The ball lies on the pond bed: tilted back it stays there in sight
    // instead of sinking behind the banner.
    void Start() override {
        TiltMover::Start();
        lowest = object()->transform.position().y;
    }
    void OnTriggerEnter2D(Collider2D&) override {
        if (gameManager) gameManager->isGameComplete = true;
        if (rb) rb->SetConstraints(Constraints::FreezeAll);
    }
    static void describe(ScriptClass<Level36>& c) { describeFlick(c); }
};
GOOGLY_REGISTER_SCRIPT(Level36);

}  // namespace googly
