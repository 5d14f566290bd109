#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Settings.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Script.h"
#include "engine/scene/ScriptRegistry.h"
#include "engine/ui/Ui.h"

namespace googly {

// The changing part of the bench screens: one label rewritten and one image
// moved a canvas unit every frame, as in the other engines' copies of the screen.
// With the setting bench.copies=N, the world (the physics screen's ground, boxes,
// sensor and ball) is there N times, each copy a screen to the right of the
// last, so a run shows what a large scene at rest costs. A scene with no world
// but a screen (the ui one) stacks N copies of the whole screen on top of each
// other instead, each with its own label and image changing, so a run shows
// what drawing N screens' worth of nodes costs.
class BenchWorkload : public Script {
public:
    TextLabel* counter = nullptr;
    RectTransform* mover = nullptr;
    SceneObject* world = nullptr;
    SceneObject* screen = nullptr;
    void Start() override {
        const int copies = std::clamp(settings().GetInt("bench.copies", 1), 1, kMaxCopies);
        if (counter) counters_.push_back(counter);
        if (mover) movers_.push_back(mover);
        for (int i = 1; world && i < copies; ++i)
            if (SceneObject* copy = Instantiate(world, world->transform.position()))
                if (auto* rect = copy->Get<RectTransform>())
                    rect->SetAnchoredPosition(rect->anchoredPosition() + Vec2{kReferenceWidth * i, 0});
        for (int i = 1; !world && screen && i < copies; ++i)
            if (SceneObject* copy = Instantiate(screen, screen->transform.position()))
                for (SceneObject* child : copy->children()) {
                    if (counter && child->name == counter->object()->name)
                        if (auto* label = child->Get<TextLabel>()) counters_.push_back(label);
                    if (mover && child->name == mover->object()->name)
                        if (auto* rect = child->Get<RectTransform>()) movers_.push_back(rect);
                }
    }
    void Update() override {
        ++frame_;
        const std::string text = "Frame " + std::to_string(frame_);
        for (TextLabel* label : counters_) label->text = text;
        for (RectTransform* rect : movers_) rect->SetAnchoredPosition(rect->anchoredPosition() + Vec2{1, 0});
    }
    // The buttons' handler: no input arrives in a bench run, so it only has to exist.
    void Press() { ++presses_; }
    static void describe(ScriptClass<BenchWorkload>& c) {
        c.field("counter", &BenchWorkload::counter);
        c.field("mover", &BenchWorkload::mover);
        c.field("world", &BenchWorkload::world);
        c.field("screen", &BenchWorkload::screen);
        c.handler("Press", &BenchWorkload::Press);
    }

private:
    static constexpr int kMaxCopies = 1000;
    std::vector<TextLabel*> counters_;
    std::vector<RectTransform*> movers_;
    long frame_ = 0;
    int presses_ = 0;
};

// A sensor that counts what enters and leaves it, shown on a label so a run
// can check that the physics did the same work as elsewhere.
class BenchSensor : public Script {
public:
    TextLabel* tally = nullptr;
    void OnTriggerEnter2D(Collider2D&) override { ++enters_, Show(); }
    void OnTriggerExit2D(Collider2D&) override { ++exits_, Show(); }
    static void describe(ScriptClass<BenchSensor>& c) { c.field("tally", &BenchSensor::tally); }

private:
    void Show() {
        if (tally) tally->text = "enter=" + std::to_string(enters_) + " exit=" + std::to_string(exits_);
    }
    int enters_ = 0, exits_ = 0;
};

GOOGLY_REGISTER_SCRIPT(BenchWorkload);
GOOGLY_REGISTER_SCRIPT(BenchSensor);

}  // namespace googly
