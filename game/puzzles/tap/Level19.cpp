#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/ScriptRegistry.h"
#include "game/core/GameManager.h"

namespace googly {

// Biggest first: 100, 50, 36, 22, 20, the 19 in "Level 19", then 11.
class Level19 : public Script {
public:
    std::vector<SceneObject*> Largest;
    std::vector<bool> ballNoDestroyed;
    SceneObject* tick = nullptr;

    void Start() override { gameManager = FindFirst<GameManager>(); }

    void Update() override {
        if (ballNoDestroyed.size() < kTargets) return;
        for (size_t i = 0; i < kTargets; ++i)
            if (!ballNoDestroyed[i]) return;
        // Nothing clears the progress after a win, so this keeps raising the flag.
        if (gameManager) gameManager->isGameComplete = true;
    }

    void violet() { Target(0); }
    void Red() { Target(1); }
    void Yellow() { Target(2); }
    void Blue() { Target(3); }
    void Green() { Target(4); }
    void levelNo() { Target(5); }
    void White() { Target(6); }

    static void describe(ScriptClass<Level19>& c) {
        c.field("Largest", &Level19::Largest)
            .field("ballNoDestroyed", &Level19::ballNoDestroyed)
            .field("tick", &Level19::tick)
            .handler("violet", &Level19::violet)
            .handler("Red", &Level19::Red)
            .handler("Yellow", &Level19::Yellow)
            .handler("Blue", &Level19::Blue)
            .handler("Green", &Level19::Green)
            .handler("levelNo", &Level19::levelNo)
            .handler("White", &Level19::White);
    }

private:
    static constexpr size_t kTargets = 7;

    void Target(size_t k) {
        if (ballNoDestroyed.size() < kTargets || Largest.size() <= k || !Largest[k]) {
            log().Error("Level19: the scene lists fewer than seven targets");
            return;
        }
        // Every earlier target done and no later one; its own entry is not asked.
        bool right = true;
        for (size_t i = 0; i < kTargets; ++i)
            if (i != k && ballNoDestroyed[i] != (i < k)) right = false;
        if (right) {
            ballNoDestroyed[k] = true;
            Largest[k]->SetActive(false);
            return;
        }
        if (!tick) {
            log().Error("Level19: no wrong mark");
            return;
        }
        // The mark goes on the tapped target, not the one that was due.
        tick->transform.SetPosition(Largest[k]->transform.position());
        tick->SetActive(true);
        for (size_t i = 0; i < ballNoDestroyed.size(); ++i) {
            ballNoDestroyed[i] = false;
            if (i >= Largest.size() || !Largest[i]) {
                log().Error("Level19: fewer targets than progress flags");
                return;
            }
            Largest[i]->SetActive(true);
        }
        Wait();
    }

    Routine Wait() {
        co_await seconds(1.0f);
        if (tick) tick->SetActive(false);
        // Overlapping wrong taps all end with the first.
        StopAllRoutines();
    }

    GameManager* gameManager = nullptr;
};
GOOGLY_REGISTER_SCRIPT(Level19);

}  // namespace googly
