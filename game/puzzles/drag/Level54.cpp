#include "engine/anim/Animator.h"
#include "game/puzzles/drag/DragHandle.h"

namespace googly {

// Whack-a-ball: every 201 frames one of the six balls pops out of its hole
// for a second, unless the player is holding one.
class Level54 : public Script {
public:
    Animator* BallAnim1 = nullptr;
    Animator* BallAnim2 = nullptr;
    Animator* BallAnim3 = nullptr;
    Animator* BallAnim4 = nullptr;
    Animator* BallAnim5 = nullptr;
    Animator* BallAnim6 = nullptr;
    int no = 0;
    int time = 0;
    bool isHolding = false;

    void Update() override {
        time = time + 1;
        if (time > 200) {
            no = RandomRange(0, 6);
            time = 0;
            Animation();
        }
    }

    static void describe(ScriptClass<Level54>& c) {
        c.field("BallAnim1", &Level54::BallAnim1).field("BallAnim2", &Level54::BallAnim2);
        c.field("BallAnim3", &Level54::BallAnim3).field("BallAnim4", &Level54::BallAnim4);
        c.field("BallAnim5", &Level54::BallAnim5).field("BallAnim6", &Level54::BallAnim6);
        c.field("no", &Level54::no).field("time", &Level54::time).field("isHolding", &Level54::isHolding);
    }

private:
    Animator* Chosen() const {
        Animator* const anims[] = {BallAnim1, BallAnim2, BallAnim3, BallAnim4, BallAnim5, BallAnim6};
        return no >= 0 && no < 6 ? anims[no] : nullptr;
    }

    // A choice that falls while a ball is held is skipped, not saved for later.
    void Animation() {
        if (isHolding) return;
        if (Animator* a = Chosen()) a->SetBool("goUp", true);
        Wait();
    }

    Routine Wait() {
        co_await seconds(1.0f);
        for (Animator* a : {BallAnim1, BallAnim2, BallAnim3, BallAnim4, BallAnim5, BallAnim6})
            if (a) a->SetBool("goUp", false);
        StopAllRoutines();
    }
};
GOOGLY_REGISTER_SCRIPT(Level54);

// The six balls and the hammer. A held ball leaves its hole's animation and
// rides on the top layer; one that has touched the hammer wins when let go.
class Level54_DragAndDrop : public DragHandle {
public:
    enum class Balls { ball1 = 0, hammer = 1 };
    Balls ball = Balls::ball1;
    SceneObject* canvasParent = nullptr;
    SceneObject* ImageParent = nullptr;
    bool istrigger = false;

    void Start() override {
        DragHandle::Start();
        level54 = FindFirst<Level54>();
    }

    void OnTriggerEnter2D(Collider2D& other) override {
        if (other.object()->name == "Hammer") istrigger = true;
    }

    void OnBeginDrag(PointerEvent& e) override {
        if (ball == Balls::ball1) {
            if (level54) level54->isHolding = true;
            if (canvasParent) object()->transform.SetParent(&canvasParent->transform, true);
            Animate(false);
        }
        DragHandle::OnBeginDrag(e);
    }

    void OnDrag(PointerEvent& e) override {
        if (ball == Balls::ball1) {
            if (level54) level54->isHolding = true;
            Animate(false);
        }
        DragHandle::OnDrag(e);
    }

    // The decision comes first here; hits go back on last.
    void OnEndDrag(PointerEvent&) override {
        if (ball == Balls::hammer) {
            PutBack();
        } else {
            if (level54) level54->isHolding = false;
            if (ImageParent) object()->transform.SetParent(&ImageParent->transform, true);
            if (istrigger) Win();
            else ReturnToStart();
            Animate(true);
        }
        BlockHits(true);
    }

    static void describe(ScriptClass<Level54_DragAndDrop>& c);

private:
    void Animate(bool on) {
        if (auto* a = object()->Get<Animator>()) a->enabled = on;
    }
    Level54* level54 = nullptr;
};

// Scene files name the kind: "ball1" or "hammer".
template <>
struct FieldCodec<Level54_DragAndDrop::Balls> {
    static void Set(Level54_DragAndDrop::Balls& f, const Json& v, RefResolver& r, const std::string& p) {
        if (v == "ball1") f = Level54_DragAndDrop::Balls::ball1;
        else if (v == "hammer") f = Level54_DragAndDrop::Balls::hammer;
        else r.Fail(p, "expected \"ball1\" or \"hammer\"");
    }
};

void Level54_DragAndDrop::describe(ScriptClass<Level54_DragAndDrop>& c) {
    describeHandle(c);
    c.field("ball", &Level54_DragAndDrop::ball).field("canvasParent", &Level54_DragAndDrop::canvasParent);
    c.field("ImageParent", &Level54_DragAndDrop::ImageParent).field("istrigger", &Level54_DragAndDrop::istrigger);
}
GOOGLY_REGISTER_SCRIPT(Level54_DragAndDrop);

}  // namespace googly
