#include "engine/physics/Physics.h"
#include "engine/scene/ScriptRegistry.h"
#include "game/core/GameManager.h"

namespace googly {

// The kit bag: it swallows the six named pieces of kit and wins once it has
// them all. Names are exact; anything else may lie in the bag for nothing.
class BoxTrigger : public Script {
public:
    bool isBat = false;
    bool isBall = false;
    bool isHandGloves = false;
    bool isHelmet = false;
    bool isKneePad = false;
    bool isEverything = false;

    void Start() override { gameManager = FindFirst<GameManager>(); }
    void OnTriggerEnter2D(Collider2D& other) override {
        SceneObject* item = other.object();
        const std::pair<const char*, bool*> kit[] = {
            {"Bat", &isBat},       {"Ball", &isBall},       {"HandGloves", &isHandGloves},
            {"Helmet", &isHelmet}, {"KneePad", &isKneePad}, {"Everything", &isEverything}};
        for (const auto& [name, flag] : kit) {
            if (item->name != name) continue;
            *flag = true;
            Destroy(item);
            return;
        }
    }
    void Update() override {
        if (isBat && isBall && isHandGloves && isHelmet && isKneePad && isEverything && gameManager)
            gameManager->isGameComplete = true;
    }
    static void describe(ScriptClass<BoxTrigger>& c) {
        c.field("isBat", &BoxTrigger::isBat).field("isBall", &BoxTrigger::isBall);
        c.field("isHandGloves", &BoxTrigger::isHandGloves).field("isHelmet", &BoxTrigger::isHelmet);
        c.field("isKneePad", &BoxTrigger::isKneePad).field("isEverything", &BoxTrigger::isEverything);
    }

private:
    GameManager* gameManager = nullptr;
};
GOOGLY_REGISTER_SCRIPT(BoxTrigger);

}  // namespace googly
