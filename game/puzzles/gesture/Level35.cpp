/*
 * Moves a ball for as long as a control is held. Pointer down raises a flag, pointer up lowers it,
 * and Update turns the raised flag into a step. Each instance serves the single direction given by
 * buttonsName, so several directions take several instances that share a ball.
 */
#include "engine/time/Time.h"
#include "engine/ui/Events.h"
#include "game/puzzles/drag/EnumField.h"

namespace googly {

// The way in: one arrow control; while held it rolls the ball its way.
// The ball's own script decides what a touch means.
class Level35 : public Script, public PointerDownHandler, public PointerUpHandler {
public:
    enum class ButtonsName { LeftButton = 0, RightButton = 1, UpButton = 2, DownButton = 3 };
    ButtonsName buttonsName = ButtonsName::LeftButton;
    SceneObject* ball = nullptr;
    float speed = 0;  // world units per second

    void OnPointerDown(PointerEvent&) override { Flag() = true; }
    void OnPointerUp(PointerEvent&) override { Flag() = false; }
    void Update() override {
        if (!ball) return;
        // At speed 2 a frame of 0.02 seconds moves the ball 0.04 units, so its pace does not
        // depend on the frame rate.
        float step = speed * time().deltaTime;
        if (isLeft && buttonsName == ButtonsName::LeftButton) ball->transform.Translate({-step, 0, 0});
        if (isRight && buttonsName == ButtonsName::RightButton) ball->transform.Translate({step, 0, 0});
        if (isUp && buttonsName == ButtonsName::UpButton) ball->transform.Translate({0, step, 0});
        if (isDown && buttonsName == ButtonsName::DownButton) ball->transform.Translate({0, -step, 0});
    }
    static void describe(ScriptClass<Level35>& c);

private:
    // Returns a reference so that press and release write the same flag, provided buttonsName does
    // not change in between.
    bool& Flag() {
        switch (buttonsName) {
            case ButtonsName::RightButton: return isRight;
            case ButtonsName::UpButton: return isUp;
            case ButtonsName::DownButton: return isDown;
            // Left shares the final return, which also gives a value outside the enum a valid flag
            // to refer to.
            case ButtonsName::LeftButton: break;
        }
        return isLeft;
    }
    bool isLeft = false, isRight = false, isUp = false, isDown = false;
};

template <>
struct FieldCodec<Level35::ButtonsName> {
    static void Set(Level35::ButtonsName& f, const Json& v, RefResolver& r, const std::string& p) {
        // These strings are the names under which scene data selects a direction, so renaming one
        // here breaks scenes that use it.
        SetEnumByName(f, v, r, p,
                      {{"LeftButton", Level35::ButtonsName::LeftButton},
                       {"RightButton", Level35::ButtonsName::RightButton},
                       {"UpButton", Level35::ButtonsName::UpButton},
                       {"DownButton", Level35::ButtonsName::DownButton}});
    }
};

void Level35::describe(ScriptClass<Level35>& c) {
    c.field("buttonsName", &Level35::buttonsName).field("ball", &Level35::ball).field("speed", &Level35::speed);
}
GOOGLY_REGISTER_SCRIPT(Level35);

}  // namespace googly
