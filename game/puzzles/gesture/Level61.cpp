#include "engine/anim/Animator.h"
#include "engine/ui/Events.h"
#include "game/core/GameManager.h"
#include "game/puzzles/drag/EnumField.h"

namespace googly {

// Century: bat and helmet raised together, and the crowd gets its moment.
class Level61 : public Script {
public:
    bool isButtonPressed1 = false;  // left hand held
    bool isButtonPressed2 = false;  // right hand held
    Animator* rightHand = nullptr;
    Animator* leftHand = nullptr;

    void Start() override { gameManager = FindFirst<GameManager>(); }
    void Update() override {
        if (!isButtonPressed1 || !isButtonPressed2) return;
        if (rightHand) rightHand->SetBool("isHandRise", true);
        if (leftHand) leftHand->SetBool("isHandRise", true);
        Wait();
    }
    static void describe(ScriptClass<Level61>& c) {
        c.field("rightHand", &Level61::rightHand).field("leftHand", &Level61::leftHand);
    }

private:
    // Once started it wins, even if both hands are let go within the second.
    Routine Wait() {
        co_await seconds(1.0f);
        if (gameManager) gameManager->isGameComplete = true;
    }
    GameManager* gameManager = nullptr;
};
GOOGLY_REGISTER_SCRIPT(Level61);

// One hand: held, it tells Level61 so.
class Level61Hand : public Script, public PointerDownHandler, public PointerUpHandler {
public:
    enum class Hand { LHand = 0, RHand = 1 };
    Hand hand = Hand::LHand;

    void Start() override { level61 = FindFirst<Level61>(); }
    void OnPointerDown(PointerEvent&) override { Set(true); }
    void OnPointerUp(PointerEvent&) override { Set(false); }
    static void describe(ScriptClass<Level61Hand>& c);

private:
    void Set(bool held) {
        if (!level61) return;
        (hand == Hand::RHand ? level61->isButtonPressed2 : level61->isButtonPressed1) = held;
    }
    Level61* level61 = nullptr;
};

template <>
struct FieldCodec<Level61Hand::Hand> {
    static void Set(Level61Hand::Hand& f, const Json& v, RefResolver& r, const std::string& p) {
        SetEnumByName(f, v, r, p, {{"LHand", Level61Hand::Hand::LHand}, {"RHand", Level61Hand::Hand::RHand}});
    }
};

void Level61Hand::describe(ScriptClass<Level61Hand>& c) { c.field("hand", &Level61Hand::hand); }
GOOGLY_REGISTER_SCRIPT(Level61Hand);

}  // namespace googly
