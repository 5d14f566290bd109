/*
 * Three finds each show their own mark and set their own flag, and the inherited Update raises the
 * win once all three are set.
 */
#include "game/puzzles/tap/FindTap.h"

namespace googly {

// Dressing-room riddle: one you bowl, one you drink from, one you clap with.
class Level24 : public FindAllLevel {
public:
    std::vector<SceneObject*> wrongTick;

    // ShowMark stands first so that it runs on every tap; the old flag after it keeps an earlier
    // find from being lost.
    void Ball() { isFindObj1 = ShowMark(wrongTick, 0) || isFindObj1; }
    void Bottle() { isFindObj2 = ShowMark(wrongTick, 1) || isFindObj2; }
    void hand() { isFindObj3 = ShowMark(wrongTick, 2) || isFindObj3; }

    static void describe(ScriptClass<Level24>& c) {
        c.field("wrongTick", &Level24::wrongTick)
            .handler("Ball", &Level24::Ball)
            .handler("Bottle", &Level24::Bottle)
            .handler("hand", &Level24::hand);
    }

protected:
    bool allFound() const override { return isFindObj1 && isFindObj2 && isFindObj3; }

private:
    bool isFindObj1 = false;
    bool isFindObj2 = false;
    bool isFindObj3 = false;
};
GOOGLY_REGISTER_SCRIPT(Level24);

}  // namespace googly
