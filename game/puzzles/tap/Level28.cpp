#include "game/puzzles/tap/Level28.h"

namespace googly {

void Level28::Start() { gameManager = FindFirst<GameManager>(); }

void Level28::Update() {
    if (isB1 && isB2) {
        if (button1) button1->SetActive(true);
        if (button2) button2->SetActive(true);
        isComplete = true;
        if (gameManager) gameManager->isGameComplete = true;
        return;
    }
    if (isB1) OneArm(button1);
    else if (isB2) OneArm(button2);
    else Wait();  // one more each idle frame; the oldest clears the lot
    // After a win with both let go together the flag keeps being raised.
    if (isComplete && gameManager) gameManager->isGameComplete = true;
}

// One arm out is a no-ball, not a wide.
void Level28::OneArm(SceneObject* arm) {
    if (arm) arm->SetActive(true);
    isComplete = false;
    MarkOn(arm);
}

void Level28::WrongTap(SceneObject* item) {
    if (item) item->SetActive(true);
    MarkOn(item);
    Wait();
}

void Level28::MarkOn(SceneObject* item) {
    if (!item || !wrongTick) return;
    wrongTick->transform.SetPosition(item->transform.position());
    wrongTick->SetActive(true);
}

Routine Level28::Wait() {
    co_await seconds(1.5f);
    for (SceneObject* o : {button1, button2, button3, button4})
        if (o) o->SetActive(false);
    if (wrongTick) wrongTick->SetActive(false);
    StopAllRoutines();
}

void Level28::describe(ScriptClass<Level28>& c) {
    c.field("isB1", &Level28::isB1)
        .field("isB2", &Level28::isB2)
        .field("button1", &Level28::button1)
        .field("button2", &Level28::button2)
        .field("button3", &Level28::button3)
        .field("button4", &Level28::button4)
        .field("wrongTick", &Level28::wrongTick)
        .handler("Button3", &Level28::Button3)
        .handler("Button4", &Level28::Button4);
}
GOOGLY_REGISTER_SCRIPT(Level28);

}  // namespace googly
