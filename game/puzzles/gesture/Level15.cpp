/*
 * Drops balls in a repeating cycle and completes the level when the count reaches 0. Update starts
 * Wait and lowers isSpawning so that only one wait runs; Wait raises it again after its drop.
 */
#include "game/puzzles/gesture/Level15.h"

#include <string>

namespace googly {

void Level15::Start() {
    isSpawning = true;
    gameManager = FindFirst<GameManager>();
}

void Level15::Update() {
    if (isSpawning) {
        Wait();
        isSpawning = false;
    }
    if (ballNo) ballNo->text = std::to_string(fallingBall);
    // A count that starts at 0 completes the level on the first update, so the scene has to set it
    // higher.
    if (fallingBall == 0 && gameManager) gameManager->isGameComplete = true;
}

Routine Level15::Wait() {
    co_await seconds(2.0f);
    // Leaving here keeps isSpawning down, so no further wait starts.
    if (spawner.empty()) co_return;
    spawnPoint = RandomRange(0, static_cast<int>(spawner.size()));
    Transform* from = spawner[spawnPoint];
    // The same spawner drops each ball somewhere else in the middle column.
    Vec3 at = from->position();
    from->SetPosition({RandomRange(-1.5f, 1.5f), at.y, 0});
    // A spawner without a template still moves, but drops nothing.
    if (spawnPoint < static_cast<int>(Ball.size()))
        if (SceneObject* ball = Instantiate(Ball[spawnPoint], from->position())) {
            ball->transform.SetLocalEuler({});
            ball->SetParent(gameCanvas ? &gameCanvas->object() : nullptr, true);
            ball->transform.SetLocalScale({1, 1, 1});
        }
    StopAllRoutines();
    isSpawning = true;
}

void Level15::describe(ScriptClass<Level15>& c) {
    c.field("spawner", &Level15::spawner)
        .field("Ball", &Level15::Ball)
        .field("gameCanvas", &Level15::gameCanvas)
        .field("ballNo", &Level15::ballNo)
        .field("fallingBall", &Level15::fallingBall);
}
GOOGLY_REGISTER_SCRIPT(Level15);

}  // namespace googly
