#include "engine/ui/Ui.h"
#include "game/core/GameManager.h"

namespace googly {

// Bad light: the higher the sun, the thinner the gloom; high enough and play
// resumes. The sun is dragged by its own handle.
class Level44 : public Script {
public:
    Image* blackScreen = nullptr;
    float alphaRange = 0;
    SceneObject* sun = nullptr;

    void Start() override { gameManager = FindFirst<GameManager>(); }

    void Update() override {
        if (!sun) return;
        alphaRange = sun->transform.position().y;
        // Below the horizon the gloom stays as it is.
        if (alphaRange > 0 && blackScreen) blackScreen->color.a = 1 - alphaRange / 7.4f;
        if (sun->transform.position().y > 7.1f && gameManager) gameManager->isGameComplete = true;
    }

    static void describe(ScriptClass<Level44>& c) {
        c.field("blackScreen", &Level44::blackScreen).field("sun", &Level44::sun);
    }

private:
    GameManager* gameManager = nullptr;
};
GOOGLY_REGISTER_SCRIPT(Level44);

}  // namespace googly
