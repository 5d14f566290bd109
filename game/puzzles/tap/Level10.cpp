#include "engine/anim/Animator.h"
#include "game/puzzles/tap/FindTap.h"

namespace googly {

// Howzat?: the umpire's own hand gives the batsman out.
class Level10 : public TapLevel {
public:
    Animator* umpireHand = nullptr;

    void UmpireHand() {
        if (umpireHand) umpireHand->SetBool("isHand", true);
        Win();
    }
    static void describe(ScriptClass<Level10>& c) {
        c.field("umpireHand", &Level10::umpireHand).handler("UmpireHand", &Level10::UmpireHand);
    }
};
GOOGLY_REGISTER_SCRIPT(Level10);

}  // namespace googly
