#include "game/puzzles/gesture/Level15.h"

namespace googly {

// On each falling ball and on the seagull: what a tap on it does to the count.
class BallDestroy : public Script {
public:
    void Start() override { level15 = FindFirst<Level15>(); }

    void Destroy() { Script::Destroy(object()); }
    void FallingBall() {
        if (level15 && level15->fallingBall != 0) --level15->fallingBall;
    }
    void FallingBallUp() {
        if (level15) ++level15->fallingBall;
    }

    static void describe(ScriptClass<BallDestroy>& c) {
        c.handler("Destroy", &BallDestroy::Destroy)
            .handler("FallingBall", &BallDestroy::FallingBall)
            .handler("FallingBallUp", &BallDestroy::FallingBallUp);
    }

private:
    Level15* level15 = nullptr;
};
GOOGLY_REGISTER_SCRIPT(BallDestroy);

}  // namespace googly
