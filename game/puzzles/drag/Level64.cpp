/*
 * Three balls each report the first touch of their own place to one shared Level64, whose Update
 * completes the level once all three flags are set. No code here sets a flag back, so the order of
 * the touches is free and a place stays counted after its ball has moved on. A ball and its place
 * are matched by the ball's ballName and the touched object's name.
 */
#include "game/puzzles/drag/DragHandle.h"
#include "game/puzzles/drag/EnumField.h"

namespace googly {

// Juggling umpire: each place counts from the first touch of its own ball on.
class Level64 : public Script {
public:
    bool LSide = false;
    bool RSide = false;
    bool Top = false;

    void Start() override { gameManager = FindFirst<GameManager>(); }
    void Update() override {
        if (LSide && RSide && Top && gameManager) gameManager->isGameComplete = true;
    }
    static void describe(ScriptClass<Level64>& c) {
        c.field("LSide", &Level64::LSide).field("RSide", &Level64::RSide).field("Top", &Level64::Top);
    }

private:
    GameManager* gameManager = nullptr;
};
GOOGLY_REGISTER_SCRIPT(Level64);

// A ball that has once touched its place goes there at every later drop,
// wherever it is let go.
class Level64DragAndDrop : public DragHandle {
public:
    enum class BallName { LSide = 0, RSide = 1, Top = 2 };
    BallName ballName = BallName::LSide;
    bool ball1 = false;
    bool ball2 = false;
    bool ball3 = false;

    void Start() override {
        level64 = FindFirst<Level64>();
        DragHandle::Start();
    }
    void OnTriggerEnter2D(Collider2D& other) override {
        const std::string& name = other.object()->name;
        // The place's position is copied at the touch, so a later drop goes to where the place
        // stood then.
        const Vec2 at = other.object()->transform.position().xy();
        if (ballName == BallName::LSide && name == "LSide") {
            // Without a Level64 the ball still remembers its place and goes there; only the count
            // is skipped.
            if (level64) level64->LSide = true;
            changePos = at;
            ball1 = true;
        } else if (ballName == BallName::RSide && name == "RSide") {
            if (level64) level64->RSide = true;
            changePos = at;
            ball2 = true;
        } else if (ballName == BallName::Top && name == "Top") {
            if (level64) level64->Top = true;
            changePos = at;
            ball3 = true;
        }
    }
    static void describe(ScriptClass<Level64DragAndDrop>& c);

    // The place is taken before pointer hits come back on.
    void OnEndDrag(PointerEvent&) override {
        // Any one flag will do, since the name tests in OnTriggerEnter2D let a ball raise only the
        // flag of its own ballName.
        if (ball1 || ball2 || ball3) object()->transform.SetPosition({changePos.x, changePos.y, 0});
        else ReturnToStart();
        BlockHits(true);
    }

private:
    Vec2 changePos;
    Level64* level64 = nullptr;
};

template <>
struct FieldCodec<Level64DragAndDrop::BallName> {
    static void Set(Level64DragAndDrop::BallName& f, const Json& v, RefResolver& r, const std::string& p) {
        using B = Level64DragAndDrop::BallName;
        SetEnumByName(f, v, r, p, {{"LSide", B::LSide}, {"RSide", B::RSide}, {"Top", B::Top}});
    }
};

// Defined after the FieldCodec specialisation because C++ wants a specialisation declared before
// the first use that needs it.
void Level64DragAndDrop::describe(ScriptClass<Level64DragAndDrop>& c) {
    describeHandle(c);
    c.field("ballName", &Level64DragAndDrop::ballName);
}
GOOGLY_REGISTER_SCRIPT(Level64DragAndDrop);

}  // namespace googly
