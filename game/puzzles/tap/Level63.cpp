/*
 * Keeps progress through a six-tap code in two counters, and Update raises the win while both
 * stand at 3. A right tap hides a lamp and raises its counter; a wrong one zeroes both, relights
 * the lamps and shows a cross that waitW takes away. The first right green also starts waitR,
 * which hides redG unless RedGButton was pressed.
 */
#include <vector>

#include "engine/scene/ScriptRegistry.h"
#include "game/core/GameManager.h"

namespace googly {

// Door code: OUT (red) three times, then NOT OUT (green) three times.
class Level63 : public Script {
public:
    int red = 0;
    int green = 0;
    std::vector<SceneObject*> redB;
    std::vector<SceneObject*> GreenB;
    SceneObject* redG = nullptr;
    SceneObject* wrongTick1 = nullptr;
    SceneObject* wrongTick2 = nullptr;

    void Start() override { gameManager = FindFirst<GameManager>(); }

    void Update() override {
        if (red == 3 && green == 3 && gameManager) gameManager->isGameComplete = true;
    }

    void Red() {
        // With green at 0, taps at red 0, 1 and 2 are accepted; a fourth red fails, and so does a
        // red once the greens have begun.
        if (green == 0 && red <= 2) {
            // Each right tap puts out the next lamp, so a lit lamp is a step still to come.
            Hide(redB, red);
            ++red;
            return;
        }
        red = 0;
        green = 0;
        Show(wrongTick2);
        ShowAllLamps();
        waitW();
    }

    void Green() {
        if (red == 3 && green <= 2) {
            Hide(GreenB, green);
            ++green;
        } else {
            red = 0;
            green = 0;
            Show(wrongTick1);
            ShowAllLamps();
            waitW();
        }
        // Reached from both branches, but a wrong tap has just set green to 0, so only the step
        // from 0 to 1 starts the wait.
        if (green == 1) waitR();
    }

    void RedGButton() {
        // Makes the next waitR to finish leave redG showing; that waitR then lowers the flag
        // again.
        isRedButtonPressed = true;
        red = 0;
        green = 0;
        Show(redG);
        Show(wrongTick1);
        ShowAllLamps();
        waitW();
    }

    static void describe(ScriptClass<Level63>& c) {
        c.field("red", &Level63::red)
            .field("green", &Level63::green)
            .field("redB", &Level63::redB)
            .field("GreenB", &Level63::GreenB)
            .field("redG", &Level63::redG)
            .field("wrongTick1", &Level63::wrongTick1)
            .field("wrongTick2", &Level63::wrongTick2)
            .handler("Red", &Level63::Red)
            .handler("Green", &Level63::Green)
            .handler("RedGButton", &Level63::RedGButton);
    }

private:
    static void Show(SceneObject* o) {
        if (o) o->SetActive(true);
    }
    // A short list or an empty entry only means no lamp goes out; the tap still counts.
    static void Hide(const std::vector<SceneObject*>& lamps, int i) {
        if (i >= 0 && static_cast<size_t>(i) < lamps.size() && lamps[i]) lamps[i]->SetActive(false);
    }
    void ShowAllLamps() {
        for (SceneObject* o : redB) Show(o);
        for (SceneObject* o : GreenB) Show(o);
    }

    Routine waitW() {
        co_await seconds(0.8f);
        if (wrongTick1) wrongTick1->SetActive(false);
        if (wrongTick2) wrongTick2->SetActive(false);
    }

    Routine waitR() {
        co_await seconds(2.0f);
        if (!isRedButtonPressed && redG) redG->SetActive(false);
        isRedButtonPressed = false;
        // Also cuts short any cross still waiting to go.
        StopAllRoutines();
    }

    GameManager* gameManager = nullptr;
    bool isRedButtonPressed = false;
};
GOOGLY_REGISTER_SCRIPT(Level63);

}  // namespace googly
