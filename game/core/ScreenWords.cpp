#include "game/core/ScreenWords.h"

#include <array>
#include <string_view>

#include "engine/Engine.h"
#include "engine/ui/OutOfView.h"
#include "engine/ui/Ui.h"

namespace googly {

namespace {

// The labels worth telling, in the order they are told: the level frame's
// words, each panel's title and text, the menu's panels.
constexpr std::array<std::string_view, 13> kTold = {
    "LevelNo",   "Question", "SolutionTitle", "SolutionText",     "NoKeysTitle",   "NoKeysText",  "NoAdsTitle",
    "NoAdsText", "WinTitle", "WinSolution",   "DailyRewardTitle", "SettingsTitle", "LevelsTitle",
};

// The cross a puzzle shows on a wrong try; the picture alone says so.
constexpr std::string_view kWrongMark = "wrong_cross";
constexpr const char* kWrongWords = "Not that: try again.";

bool OnScreen(const SceneObject& o) { return !o.destroyed() && o.activeInHierarchy() && !ParkedOutOfView(o); }

}  // namespace

std::vector<std::string> ScreenWords(const Engine& e) {
    std::array<std::string, kTold.size()> told;
    bool wrong = false;
    for (const auto& o : e.objects()) {
        const TextLabel* label = o->Get<TextLabel>();
        const Image* image = o->Get<Image>();
        const bool mark = image && image->shown && image->sprite == kWrongMark;
        if (!mark && !(label && label->shown && !label->text.empty())) continue;
        if (!OnScreen(*o)) continue;
        wrong = wrong || mark;
        if (!label || !label->shown) continue;
        for (size_t i = 0; i < kTold.size(); ++i)
            if (o->name == kTold[i] && told[i].empty()) told[i] = label->text;
    }
    std::vector<std::string> words;
    for (std::string& t : told)
        if (!t.empty()) words.push_back(std::move(t));
    if (wrong) words.push_back(kWrongWords);
    return words;
}

}  // namespace googly
