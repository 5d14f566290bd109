#include "engine/Engine.h"
#include "game/puzzles/drag/DragHandle.h"

namespace googly {

// One ball, please: counts the balls swallowed; the big ball's own button
// hands it over, and only exactly four swallowed balls make one.
class Level27 : public Script {
public:
    int ballDestroyed = 0;

    void Start() override { gameManager = FindFirst<GameManager>(); }
    void BiggerBall() {
        if (ballDestroyed == 4 && gameManager) gameManager->isGameComplete = true;
    }
    static void describe(ScriptClass<Level27>& c) {
        c.field("ballDestroyed", &Level27::ballDestroyed).handler("BiggerBall", &Level27::BiggerBall);
    }

private:
    GameManager* gameManager = nullptr;
};
GOOGLY_REGISTER_SCRIPT(Level27);

// Rides on a ball while it is dragged and swallows whatever it touches.
class Balls : public Script {
public:
    void Awake() override { ballsDragAndDrop = FindFirst<Level27>(); }
    void OnTriggerEnter2D(Collider2D& other) override {
        SceneObject* eaten = other.object();
        if (eaten->destroyed()) return;
        const Vec3 own = object()->transform.localScale();
        const Vec3 theirs = eaten->transform.localScale();
        object()->transform.SetLocalScale({own.x + theirs.x, own.y + theirs.y, 0});
        Destroy(eaten);
        if (ballsDragAndDrop) ++ballsDragAndDrop->ballDestroyed;
    }
    static void describe(ScriptClass<Balls>&) {}

private:
    Level27* ballsDragAndDrop = nullptr;
};
GOOGLY_REGISTER_SCRIPT(Balls);

// A ball that eats only while held. The engine cannot take a script off an
// object, so the absorber is switched off between drags instead of removed.
class BallsDragAndDrop : public DragHandle, public PointerDownHandler {
public:
    void OnPointerDown(PointerEvent&) override {}
    void OnBeginDrag(PointerEvent& e) override {
        DragHandle::OnBeginDrag(e);
        if (!absorber) {
            // Made through the registry so it carries its class name like any scene script.
            const ScriptRegistry& registry = ScriptRegistry::Instance();
            std::unique_ptr<Script> made = registry.Make(*registry.Find("Balls"));
            absorber = static_cast<Balls*>(made.get());
            engine().AddScript(*object(), std::move(made));
        }
        absorber->enabled = true;
    }
    void OnEndDrag(PointerEvent&) override {
        BlockHits(true);
        if (absorber) absorber->enabled = false;
    }
    static void describe(ScriptClass<BallsDragAndDrop>& c) { describeHandle(c); }

private:
    Balls* absorber = nullptr;
};
GOOGLY_REGISTER_SCRIPT(BallsDragAndDrop);

}  // namespace googly
