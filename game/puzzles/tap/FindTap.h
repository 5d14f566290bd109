#pragma once
#include <vector>

#include "engine/scene/ScriptRegistry.h"
#include "game/core/GameManager.h"

namespace googly {

// Bool arrays (found flags) as scene data; the generic array setter cannot
// hand out references into std::vector<bool>.
template <>
struct FieldCodec<std::vector<bool>> {
    static void Set(std::vector<bool>& f, const Json& v, RefResolver& r, const std::string& p) {
        if (!v.is_array()) r.Fail(p, "expected an array");
        f.assign(v.size(), false);
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_boolean()) r.Fail(p + "[" + std::to_string(i) + "]", "expected true or false");
            f[i] = v[i].get<bool>();
        }
    }
};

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
