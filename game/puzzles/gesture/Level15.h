#pragma once
#include <vector>

#include "engine/ui/Ui.h"
#include "game/core/GameManager.h"

namespace googly {

// Safe hands: a ball drops from a random spawner every two seconds; the
// counter comes down with every catch and the level is won at 0.
class Level15 : public Script {
public:
    std::vector<Transform*> spawner;
    std::vector<SceneObject*> Ball;  // one template per spawner
    Transform* gameCanvas = nullptr;
    TextLabel* ballNo = nullptr;
    int fallingBall = 0;

    void Start() override;
    void Update() override;
    static void describe(ScriptClass<Level15>& c);

private:
    Routine Wait();

    int spawnPoint = 0;
    bool isSpawning = false;
    GameManager* gameManager = nullptr;
};

}  // namespace googly
