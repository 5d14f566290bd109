#include "game/puzzles/gesture/ContactTrigger.h"

namespace googly {

// Rain stopped play: play resumes half a second after the cloud has gone,
// and stops again whenever it drifts back over the pitch.
class SunTrigger : public ConfirmedContact {
public:
    SunTrigger() : ConfirmedContact(0.5f) {}
    void Update() override {
        if (isCloud && gameManager) gameManager->isGameComplete = false;
        ConfirmedContact::Update();
    }
    static void describe(ScriptClass<SunTrigger>&) {}

protected:
    bool Matches(const Collider2D& other) const override { return Tagged(other, "Cloud"); }
    void Inside(bool inside) override { isCloud = inside; }
    bool Holds() const override { return !isCloud; }

private:
    bool isCloud = false;
};
GOOGLY_REGISTER_SCRIPT(SunTrigger);

}  // namespace googly
