#include "engine/ui/Ui.h"
#include "game/puzzles/drag/DragHandle.h"

namespace googly {

// No bridge: the left and right buttons give the ball one push per press;
// the word BRIDGE of the question is a piece that turns solid where it is let go.
class Level33Controls : public DragHandle, public PointerDownHandler, public PointerUpHandler {
public:
    enum class Button { LeftB = 0, RightB = 1, Text = 2 };
    Rigidbody2D* Ball = nullptr;
    float speed = 0;
    float jumpSpeed = 0;
    Button button = Button::LeftB;
    void Jump() {
        if (Ball) Ball->AddForce({0, jumpSpeed});
    }

    // One force step per press, however long the button is held.
    void OnPointerDown(PointerEvent&) override {
        if (!Ball) return;
        if (button == Button::RightB) Ball->AddForce({speed, 0});
        else if (button == Button::LeftB) Ball->AddForce({-speed, 0});
    }
    void OnPointerUp(PointerEvent&) override {}

    void OnBeginDrag(PointerEvent& e) override {
        if (button == Button::Text) DragHandle::OnBeginDrag(e);
    }
    // Not solid while carried, so the word cannot shove the ball about.
    void OnDrag(PointerEvent& e) override {
        if (button != Button::Text) return;
        DragHandle::OnDrag(e);
        SetSolid(false);
    }
    void OnEndDrag(PointerEvent&) override {
        if (button != Button::Text) return;
        BlockHits(true);
        SetSolid(true);
    }

    static void describe(ScriptClass<Level33Controls>& c);

private:
    void SetSolid(bool on) {
        if (auto* box = object()->Get<Collider2D>()) box->SetEnabled(on);
    }
};

template <>
struct FieldCodec<Level33Controls::Button> {
    static void Set(Level33Controls::Button& f, const Json& v, RefResolver& r, const std::string& p) {
        if (v == "LeftB") f = Level33Controls::Button::LeftB;
        else if (v == "RightB") f = Level33Controls::Button::RightB;
        else if (v == "Text") f = Level33Controls::Button::Text;
        else r.Fail(p, "expected \"LeftB\", \"RightB\" or \"Text\"");
    }
};

void Level33Controls::describe(ScriptClass<Level33Controls>& c) {
    describeHandle(c);
    c.field("Ball", &Level33Controls::Ball).field("speed", &Level33Controls::speed);
    c.field("jumpSpeed", &Level33Controls::jumpSpeed).field("button", &Level33Controls::button);
    c.handler("Jump", &Level33Controls::Jump);
}
GOOGLY_REGISTER_SCRIPT(Level33Controls);

// On the ball: the pit sends it home a second later; the bat stops it dead
// and wins.
class Level33Trigger : public Script {
public:
    void Start() override {
        defPos = object()->transform.position().xy();
        gameManager = FindFirst<GameManager>();
    }

    void OnTriggerEnter2D(Collider2D& other) override {
        const std::string& name = other.object()->name;
        if (name == "Deathzone") {
            if (auto* img = object()->Get<Image>()) img->shown = false;
            Wait();
        }
        if (name == "bat") {
            if (auto* body = object()->Get<Rigidbody2D>()) body->SetConstraints(Constraints::FreezeAll);
            if (gameManager) gameManager->isGameComplete = true;
        }
    }

    static void describe(ScriptClass<Level33Trigger>&) {}

private:
    // The ball keeps falling while hidden and keeps its speed when put back.
    Routine Wait() {
        co_await seconds(1.0f);
        object()->transform.SetPosition({defPos.x, defPos.y, 0});
        if (auto* img = object()->Get<Image>()) img->shown = true;
        StopAllRoutines();
    }

    GameManager* gameManager = nullptr;
    Vec2 defPos;  // world units
};
GOOGLY_REGISTER_SCRIPT(Level33Trigger);

}  // namespace googly
