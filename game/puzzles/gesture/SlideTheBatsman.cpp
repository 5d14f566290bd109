#include "game/puzzles/gesture/ContactTrigger.h"

namespace googly {

// Move the crease: he is in once the line has been under him for a second.
class SlideTheBatsman : public ConfirmedContact {
public:
    SlideTheBatsman() : ConfirmedContact(1.0f) {}
    static void describe(ScriptClass<SlideTheBatsman>&) {}

protected:
    bool Matches(const Collider2D& other) const override { return Tagged(other, "batsman"); }
    void Inside(bool inside) override { isBatsman = inside; }
    bool Holds() const override { return isBatsman; }

private:
    bool isBatsman = false;
};
GOOGLY_REGISTER_SCRIPT(SlideTheBatsman);

}  // namespace googly
