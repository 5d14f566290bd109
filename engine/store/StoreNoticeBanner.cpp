#include "engine/store/StoreNoticeBanner.h"

namespace googly {

void AppendStoreNotice(StoreHealth health, Vec2 screenLow, Vec2 screenHigh, float canvasScale, DrawList& list) {
    const std::string notice = StoreNotice(health);
    if (notice.empty()) return;
    // Sized in screen pixels, so a narrow phone shows it as large as a desk does.
    const float px = 1 / canvasScale;
    const float kHeight = 22 * px;
    const Vec2 centre{(screenLow.x + screenHigh.x) / 2, screenHigh.y - kHeight / 2};
    const float width = screenHigh.x - screenLow.x;
    list.push_back(RectCommand(centre, {width, kHeight}, {0.55f, 0.12f, 0.10f, 0.92f}));
    list.push_back(
        TextCommand(centre, {width - 8 * px, kHeight}, notice, 13 * px, {1, 1, 1, 1}, TextAlign::Center, true));
}

}  // namespace googly
