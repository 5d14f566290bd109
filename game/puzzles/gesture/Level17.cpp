#include "game/puzzles/gesture/ContactTrigger.h"

namespace googly {

// Hit wicket: whatever reaches the stumps breaks them. Only the bat can.
class Level17 : public Script {
public:
    void Start() override { gameManager = FindFirst<GameManager>(); }
    void OnTriggerEnter2D(Collider2D&) override {
        if (gameManager) gameManager->isGameComplete = true;
    }
    static void describe(ScriptClass<Level17>&) {}

private:
    GameManager* gameManager = nullptr;
};
GOOGLY_REGISTER_SCRIPT(Level17);

}  // namespace googly
