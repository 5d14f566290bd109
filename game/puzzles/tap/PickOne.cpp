#include "game/puzzles/tap/PickOne.h"

#include "engine/core/Log.h"

namespace googly {

void PickOne::Start() {
    gameManager = FindFirst<GameManager>();
    if (rules_.hideMarkAtStart && wrongTick) wrongTick->SetActive(false);
}

void PickOne::Right() {
    if (gameManager) gameManager->isGameComplete = true;
}

void PickOne::Wrong(const std::vector<SceneObject*>& items, size_t entry) {
    SceneObject* item = entry < items.size() ? items[entry] : nullptr;
    ShowMarkAt(item ? &item->transform : nullptr, entry, items.size());
}

void PickOne::Wrong(const std::vector<Transform*>& items, size_t entry) {
    ShowMarkAt(entry < items.size() ? items[entry] : nullptr, entry, items.size());
}

void PickOne::ShowMarkAt(const Transform* where, size_t entry, size_t count) {
    // A short list or a missing mark is the scene's fault: say so, and leave
    // the mark alone rather than show it somewhere wrong.
    if (!where) {
        log().Error(className() + ": no item at entry " + std::to_string(entry) + " (list has " +
                    std::to_string(count) + ")");
        return;
    }
    if (!wrongTick) {
        log().Error(className() + ": no wrong mark");
        return;
    }
    wrongTick->transform.SetPosition(where->position());
    wrongTick->SetActive(true);
    Wait();
}

Routine PickOne::Wait() {
    co_await seconds(rules_.delay);
    if (wrongTick) wrongTick->SetActive(false);
    if (rules_.stopAllOnHide) StopAllRoutines();
}

}  // namespace googly
