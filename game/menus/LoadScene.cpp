#include "game/menus/LoadScene.h"

namespace googly {

void LoadScene::Start() { Wait(); }

Routine LoadScene::Wait() {
    co_await seconds(1.0f);
    // Qualified: inside this class the bare name is the class itself.
    Script::LoadScene("MainMenu");
}

GOOGLY_REGISTER_SCRIPT(LoadScene);

}  // namespace googly
