#include "engine/store/StoreNoticeBanner.h"

#include "engine/Engine.h"
#include "engine/store/PreferenceStore.h"

namespace googly {

void StoreNoticeBanner::Draw(DrawList& list) const {
    const std::string notice = StoreNotice(engine_.store().health());
    if (notice.empty()) return;
    // The screen's corners in canvas units.
    const Vec2 screenLow = engine_.ScreenToCanvas({0, 0});
    const Vec2 screenHigh = engine_.ScreenToCanvas(engine_.screenSize());
    // Sized in screen pixels, so a narrow phone shows it as large as a desk does.
    const float px = 1 / engine_.canvasScale();
    const float kHeight = 22 * px;
    const Vec2 centre{(screenLow.x + screenHigh.x) / 2, screenHigh.y - kHeight / 2};
    const float width = screenHigh.x - screenLow.x;
    list.push_back(RectCommand(centre, {width, kHeight}, {0.55f, 0.12f, 0.10f, 0.92f}));
    list.push_back(
        TextCommand(centre, {width - 8 * px, kHeight}, notice, 13 * px, {1, 1, 1, 1}, TextAlign::Center, true));
}

}  // namespace googly
