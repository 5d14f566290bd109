#pragma once
#include "engine/render/DrawList.h"
#include "engine/store/PreferenceStore.h"

namespace googly {

// A one-line strip along the top of the screen while progress is not being
// saved, so the player knows before quitting. Corners in canvas units.
void AppendStoreNotice(StoreHealth health, Vec2 screenLow, Vec2 screenHigh, float canvasScale, DrawList& list);

}  // namespace googly
