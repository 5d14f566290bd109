#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/ScriptRegistry.h"
#include "game/core/GameManager.h"

namespace googly {

// The levels where one of several items is the answer: the right tap wins, a
// wrong tap puts the one wrong mark on that item for a while. Each wrong
// item's button passes its entry in `items`, where the mark goes.
class PickOne : public Script {
public:
    SceneObject* wrongTick = nullptr;
    std::vector<Transform*> items;
    float markSeconds = 1.0f;      // how long the wrong mark stays up
    bool hideMarkAtStart = false;  // otherwise the scene hides it
    bool stopAllOnHide = false;    // the first hide cancels every other pending one

    void Start() override;
    void Right();
    void Wrong(int entry);

    static void describe(ScriptClass<PickOne>& c) {
        c.field("wrongTick", &PickOne::wrongTick)
            .field("items", &PickOne::items)
            .field("markSeconds", &PickOne::markSeconds)
            .field("hideMarkAtStart", &PickOne::hideMarkAtStart)
            .field("stopAllOnHide", &PickOne::stopAllOnHide)
            .handler("Right", &PickOne::Right)
            .handler("Wrong", &PickOne::Wrong);
    }

private:
    Routine Wait();
    GameManager* gameManager = nullptr;
};
GOOGLY_REGISTER_SCRIPT(PickOne);

void PickOne::Start() {
    gameManager = FindFirst<GameManager>();
    if (hideMarkAtStart && wrongTick) wrongTick->SetActive(false);
}

void PickOne::Right() {
    if (gameManager) gameManager->isGameComplete = true;
}

void PickOne::Wrong(int entry) {
    // A short list or a missing mark is the scene's fault: say so, and leave
    // the mark alone rather than show it somewhere wrong.
    const Transform* where = entry >= 0 && static_cast<size_t>(entry) < items.size() ? items[entry] : nullptr;
    if (!where) {
        log().Error(className() + ": no item at entry " + std::to_string(entry) + " (list has " +
                    std::to_string(items.size()) + ")");
        return;
    }
    if (!wrongTick) {
        log().Error(className() + ": no wrong mark");
        return;
    }
    wrongTick->transform.SetPosition(where->position());
    wrongTick->SetActive(true);
    Wait();
}

Routine PickOne::Wait() {
    co_await seconds(markSeconds);
    if (wrongTick) wrongTick->SetActive(false);
    if (stopAllOnHide) StopAllRoutines();
}

// The shipped pick-one levels, each under its own name with its rules fixed.
[[maybe_unused]] const bool kPickOneLevels =
    // Six balls; only red is a Test match ball.
    RegisterVariant("ChooseColor", "PickOne",
                    {{"markSeconds", 1.0}, {"hideMarkAtStart", false}, {"stopAllOnHide", false}}) &&
    // Bouncer: the delivery, not the helmet you wear against it.
    RegisterVariant("Level14", "PickOne",
                    {{"markSeconds", 1.0}, {"hideMarkAtStart", true}, {"stopAllOnHide", false}}) &&
    // Second hand: the one on the clock, not the second one in the row.
    RegisterVariant("Button42", "PickOne",
                    {{"markSeconds", 1.0}, {"hideMarkAtStart", false}, {"stopAllOnHide", false}}) &&
    // Sightscreen for a white ball: black paint.
    RegisterVariant("Level46", "PickOne",
                    {{"markSeconds", 1.0}, {"hideMarkAtStart", false}, {"stopAllOnHide", true}}) &&
    // New ball after 80 overs.
    RegisterVariant("Level51", "PickOne", {{"markSeconds", 0.8}, {"hideMarkAtStart", false}, {"stopAllOnHide", true}});

}  // namespace googly
