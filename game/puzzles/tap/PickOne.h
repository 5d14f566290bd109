#pragma once
#include <vector>

#include "engine/scene/ScriptRegistry.h"
#include "game/core/GameManager.h"

namespace googly {

namespace pickone {

struct Rules {
    float delay;           // seconds the wrong mark stays up
    bool hideMarkAtStart;  // otherwise the scene hides it
    bool stopAllOnHide;    // the first hide cancels every other pending one
};

}  // namespace pickone

// Shared by the levels where one of several items is the answer: the right
// tap wins, a wrong tap puts the one wrong mark on that item for a while.
// Each level keeps its own list of where the mark goes, under its own name.
class PickOne : public Script {
public:
    SceneObject* wrongTick = nullptr;

    void Start() override;

protected:
    explicit PickOne(pickone::Rules rules) : rules_(rules) {}

    void Right();
    void Wrong(const std::vector<SceneObject*>& items, size_t entry);
    void Wrong(const std::vector<Transform*>& items, size_t entry);

    template <class T>
    static void describeMark(ScriptClass<T>& c) {
        c.field("wrongTick", static_cast<SceneObject * T::*>(&PickOne::wrongTick));
    }

private:
    void ShowMarkAt(const Transform* where, size_t entry, size_t count);
    Routine Wait();
    GameManager* gameManager = nullptr;
    const pickone::Rules rules_;
};

}  // namespace googly
