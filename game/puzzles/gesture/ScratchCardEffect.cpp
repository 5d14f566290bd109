/*
 * Stamps mask copies under the pointer while the button is held and scores how much of an area
 * they cover. Update places a stamp and passes it to Rub, which marks grid cells in clearedCells
 * and refreshes isRubbed from Cleared. The isWait flag, lowered here and raised again by Wait,
 * spaces the stamps out.
 */
#include "game/puzzles/gesture/ScratchCardEffect.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Ui.h"

namespace googly {

namespace {

// The rubbed area is judged on a grid of this many cells a side.
constexpr int kCells = 8;

}  // namespace

void ScratchCardEffect::Update() {
    const Vec2 world = engine().ScreenToCanvas(input().mousePosition()) / kCanvasUnitsPerWorldUnit;
    const Vec3 p{world.x, world.y, 0};
    // isPressed still holds the previous frame's button state, so stamping starts one frame after
    // the press.
    if (isWait && isPressed) {
        if (SceneObject* stamp = Instantiate(maskPrefab, p)) {
            stamp->transform.SetLocalEuler({});
            stamp->SetParent(object(), true);
            Rub(*stamp);
        }
        isWait = false;
        Wait();
    }
    isPressed = input().GetMouseButton(0);
}

// A cell is cleared once its centre lies under a stamp's round hole.
void ScratchCardEffect::Rub(const SceneObject& stamp) {
    const auto* area = rubArea ? rubArea->Get<RectTransform>() : nullptr;
    const auto* hole = stamp.Get<RectTransform>();
    if (!area || !hole) return;
    // Only the first call fills the grid with false; later calls keep the cells already cleared.
    clearedCells.resize(kCells * kCells, false);
    const Vec2 corner = area->canvasCentre() - area->canvasSize() * 0.5f;
    const Vec2 cell = area->canvasSize() / static_cast<float>(kCells);
    const Vec2 centre = hole->canvasCentre();
    const float radius = std::min(hole->canvasSize().x, hole->canvasSize().y) * 0.5f;
    for (int row = 0; row < kCells; ++row)
        for (int col = 0; col < kCells; ++col) {
            // The half steps aim at cell centres: in an area 80 wide, column 0 is tested 5 from
            // the corner.
            const Vec2 at = corner + Vec2{(col + 0.5f) * cell.x, (row + 0.5f) * cell.y};
            if ((at - centre).length() <= radius) clearedCells[row * kCells + col] = true;
        }
    // A rubNeeded of 0.5 takes 32 of the 64 cells.
    isRubbed = Cleared() >= rubNeeded;
}

float ScratchCardEffect::Cleared() const {
    if (clearedCells.empty()) return 0;
    return static_cast<float>(std::count(clearedCells.begin(), clearedCells.end(), true)) / clearedCells.size();
}

Routine ScratchCardEffect::Wait() {
    co_await seconds(0.2f);
    isWait = true;
}

void ScratchCardEffect::describe(ScriptClass<ScratchCardEffect>& c) {
    c.field("maskPrefab", &ScratchCardEffect::maskPrefab)
        .field("rubArea", &ScratchCardEffect::rubArea)
        .field("rubNeeded", &ScratchCardEffect::rubNeeded);
}
GOOGLY_REGISTER_SCRIPT(ScratchCardEffect);

}  // namespace googly
