#include "game/menus/LoadScene.h"

#include "game/core/MenuScene.h"

namespace googly {

void LoadScene::Start() { Wait(); }

Routine LoadScene::Wait() {
    co_await seconds(1.0f);
    // Qualified: inside this class the bare name is the class itself.
    Script::LoadScene(kMenuScene);
}

GOOGLY_REGISTER_SCRIPT(LoadScene);

}  // namespace googly
