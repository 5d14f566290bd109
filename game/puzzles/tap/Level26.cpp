#include "engine/anim/Animator.h"
#include "game/puzzles/tap/FindTap.h"

namespace googly {

// NOT out: knock the word NOT off the big screen. The win waits for the word
// to go, and every tap starts its own wait.
class Level26 : public TapLevel {
public:
    Animator* animOut = nullptr;

    void Out() {
        if (animOut) animOut->SetBool("Out", true);
        Wait();
    }
    static void describe(ScriptClass<Level26>& c) {
        c.field("animOut", &Level26::animOut).handler("Out", &Level26::Out);
    }

private:
    Routine Wait() {
        co_await seconds(0.5f);
        Win();
    }
};
GOOGLY_REGISTER_SCRIPT(Level26);

}  // namespace googly
