#pragma once
#include <vector>

#include "engine/scene/ScriptRegistry.h"
#include "game/core/GameManager.h"

namespace googly {

// Shared by the levels solved by tapping the right thing: a tap elsewhere does
// nothing, so there is no wrong mark and nothing to undo.
class TapLevel : public Script {
public:
    void Start() override { gameManager = FindFirst<GameManager>(); }

protected:
    void Win() {
        if (gameManager) gameManager->isGameComplete = true;
    }
    static void Show(SceneObject* mark) {
        if (mark) mark->SetActive(true);
    }
    GameManager* gameManager = nullptr;
};

// Find-all levels: each find shows its mark; once everything is found the win
// is raised every frame, which the level controller absorbs.
class FindAllLevel : public TapLevel {
public:
    void Update() override {
        if (allFound()) Win();
    }

protected:
    virtual bool allFound() const = 0;
    // Shows marks[i] and reports whether it exists: a find with no mark in the
    // scene is a fault of the scene data and is not counted.
    static bool ShowMark(const std::vector<SceneObject*>& marks, int i) {
        if (i < 0 || i >= static_cast<int>(marks.size())) return false;
        Show(marks[i]);
        return true;
    }
};

}  // namespace googly
