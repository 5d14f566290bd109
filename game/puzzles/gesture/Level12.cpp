#include "game/puzzles/gesture/ContactTrigger.h"

namespace googly {

// Hat-trick: the umpire's head counts as wearing the hat until it leaves.
class Level12 : public ContactTrigger {
public:
    void Start() override {
        isHat = true;
        ContactTrigger::Start();
    }
    void Update() override {
        if (!isHat) Win();
    }
    static void describe(ScriptClass<Level12>&) {}

protected:
    bool Matches(const Collider2D& other) const override { return Tagged(other, "Hat"); }
    void Inside(bool inside) override { isHat = inside; }

private:
    bool isHat = false;
};
GOOGLY_REGISTER_SCRIPT(Level12);

}  // namespace googly
