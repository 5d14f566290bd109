#include "game/puzzles/gesture/ContactTrigger.h"

namespace googly {

// A ball that must not touch the walls: any wall sends it back to the
// start, anything else it reaches wins.
class BallTriggerLevel : public Script {
public:
    void Start() override {
        startPos = object()->transform.position().xy();
        gameManager = FindFirst<GameManager>();
    }
    void OnTriggerEnter2D(Collider2D& other) override {
        if (other.object()->name == "Bars") {
            object()->transform.SetPosition({startPos.x, startPos.y, 0});
            if (gameManager) gameManager->isAnswerWrong = true;
            return;
        }
        if (gameManager) gameManager->isGameComplete = true;
    }
    static void describe(ScriptClass<BallTriggerLevel>&) {}

private:
    Vec2 startPos;  // world units
    GameManager* gameManager = nullptr;
};
GOOGLY_REGISTER_SCRIPT(BallTriggerLevel);

}  // namespace googly
