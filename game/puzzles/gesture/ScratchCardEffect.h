#pragma once
#include <vector>

#include "engine/scene/ScriptRegistry.h"

namespace googly {

// Rubbing stamps a copy of the mask at the pointer, at most every 0.2 s;
// the stamps uncover the masked picture under the same parent. Given a
// `rubArea`, it also keeps how much of that area the stamps have cleared,
// and raises `isRubbed` once that share reaches `rubNeeded`: one dab in the
// middle never clears a whole area, a rub across it does.
class ScratchCardEffect : public Script {
public:
    SceneObject* maskPrefab = nullptr;
    SceneObject* rubArea = nullptr;
    float rubNeeded = 0;  // share of rubArea, 0 to 1
    bool isRubbed = false;

    void Start() override { isWait = true; }
    void Update() override;
    static void describe(ScriptClass<ScratchCardEffect>& c);

    // Share of rubArea the stamps have cleared so far, 0 to 1.
    float Cleared() const;

private:
    Routine Wait();
    void Rub(const SceneObject& stamp);

    bool isPressed = false;
    bool isWait = false;
    std::vector<bool> clearedCells;  // of rubArea, row by row
};

}  // namespace googly
