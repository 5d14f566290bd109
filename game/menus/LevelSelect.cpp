#include "game/menus/LevelSelect.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Events.h"
#include "game/audio/SoundManager.h"
#include "game/core/PrefKeys.h"

namespace googly {

namespace {

// Put on a locked level's button, which itself takes no tap, so the tap is still heard.
class LockedLevel : public Script, public PointerClickHandler {
public:
    void OnPointerClick(PointerEvent&) override { PlaySound(*this, "Locked"); }
    static void describe(ScriptClass<LockedLevel>&) {}
};
GOOGLY_REGISTER_SCRIPT(LockedLevel);

}  // namespace

void LevelSelect::Start() {
    // Level 1 is always open, whatever a damaged store says.
    const int levelAt = std::max(2, store().GetInt(prefs::kLevelAt, 2));
    for (size_t j = 0; j < lvlButtons.size(); ++j) {
        // Only ever locks: a button the scene locked stays locked.
        const bool locked = static_cast<int>(j) + 2 > levelAt;
        if (locked && lvlButtons[j]) lvlButtons[j]->interactable = false;
        if (lvlButtons[j] && !lvlButtons[j]->interactable) {
            const ScriptRegistry& registry = ScriptRegistry::Instance();
            engine().AddScript(*lvlButtons[j]->object(), registry.Make(*registry.Find("LockedLevel")));
        }
        if (j < locks.size() && locks[j])
            if (auto* img = locks[j]->Get<Image>()) img->shown = lvlButtons[j] && !lvlButtons[j]->interactable;
    }
}

void LevelSelect::LevelNo(int leveNo) {
    PlaySound(*this, "Buttons");
    LoadScene(leveNo);
}

void LevelSelect::describe(ScriptClass<LevelSelect>& c) {
    c.field("lvlButtons", &LevelSelect::lvlButtons)
        .field("locks", &LevelSelect::locks)
        .handler("LevelNo", &LevelSelect::LevelNo);
}

GOOGLY_REGISTER_SCRIPT(LevelSelect);

}  // namespace googly
