#include "game/menus/LevelPages.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "game/audio/SoundManager.h"

namespace googly {

namespace {
// Canvas units a drag must cover sideways to turn a page.
constexpr float kDragToTurn = 80.0f;
// One wheel notch, with room for the rounding of a notch split over frames.
constexpr float kNotch = 0.95f;
}  // namespace

void LevelPages::Start() { Show(page); }

void LevelPages::NextPage() {
    PlaySound(*this, "Buttons");
    Show(page + 1);
}

void LevelPages::PrevPage() {
    PlaySound(*this, "Buttons");
    Show(page - 1);
}

void LevelPages::Show(int p) {
    if (pages.empty()) return;
    page = std::clamp(p, 0, static_cast<int>(pages.size()) - 1);
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i]) pages[i]->SetActive(static_cast<int>(i) == page);
    if (pageLabel) pageLabel->text = std::to_string(page + 1) + " / " + std::to_string(pages.size());
}

bool LevelPages::OnScreen() const {
    auto* rect = object()->Get<RectTransform>();
    if (!rect) return true;
    Vec2 c = rect->canvasCentre();
    return std::fabs(c.x) < kReferenceWidth / 2 && std::fabs(c.y) < kReferenceHeight / 2;
}

void LevelPages::Update() {
    // The wheel only turns the grid while it is out; a notch is one page, down is forward.
    if (!OnScreen()) {
        wheel_ = 0;
        return;
    }
    wheel_ += input().mouseScrollDelta();
    if (wheel_ <= -kNotch) {
        NextPage();
        wheel_ = 0;
    } else if (wheel_ >= kNotch) {
        PrevPage();
        wheel_ = 0;
    }
}

void LevelPages::OnEndDrag(PointerEvent& e) {
    const float dx = (e.position.x - e.pressPosition.x) / engine().canvasScale();
    if (dx <= -kDragToTurn) NextPage();
    else if (dx >= kDragToTurn) PrevPage();
}

void LevelPages::describe(ScriptClass<LevelPages>& c) {
    c.field("pages", &LevelPages::pages)
        .field("pageLabel", &LevelPages::pageLabel)
        .field("page", &LevelPages::page)
        .handler("NextPage", &LevelPages::NextPage)
        .handler("PrevPage", &LevelPages::PrevPage);
}

GOOGLY_REGISTER_SCRIPT(LevelPages);

}  // namespace googly
