#include "game/puzzles/tap/FindTap.h"

namespace googly {

// Yellow army: six fans in yellow, some in odd places; the steward in hi-vis
// doesn't count.
class Level56 : public FindAllLevel {
public:
    static constexpr int kFans = 6;
    std::vector<bool> isClicked = std::vector<bool>(kFans, false);
    std::vector<SceneObject*> ring;

    void YellowFanButton(int FanNo) {
        if (FanNo < 0 || FanNo >= kFans || FanNo >= static_cast<int>(isClicked.size())) return;
        isClicked[FanNo] = true;
        ShowMark(ring, FanNo);
    }

    static void describe(ScriptClass<Level56>& c) {
        c.field("isClicked", &Level56::isClicked)
            .field("ring", &Level56::ring)
            .handler("YellowFanButton", &Level56::YellowFanButton);
    }

protected:
    // A scene with fewer than six flags can never be won.
    bool allFound() const override {
        if (static_cast<int>(isClicked.size()) < kFans) return false;
        for (int i = 0; i < kFans; ++i)
            if (!isClicked[i]) return false;
        return true;
    }
};
GOOGLY_REGISTER_SCRIPT(Level56);

}  // namespace googly
