/*
 * Joins plugs, sockets and cables through shared state. Each plug watches its own trigger
 * contacts, keeps a private match flag and mirrors it into one of the three public flags on the
 * Level37Canvas it found at Start; that script polls them every frame and reports the win to
 * GameManager. Separately, on pointer release a plug moves the object assigned to its colour onto
 * the socket or back home, and Level37 redraws a line between two objects wherever they now are.
 */
#include "engine/input/Input.h"
#include "game/puzzles/drag/DragHandle.h"
#include "game/puzzles/drag/EnumField.h"

namespace googly {

// Scoreboard wiring: won in the first frame all three plugs touch the socket
// of their own paint, released or not.
class Level37Canvas : public Script {
public:
    bool isRedT = false;
    bool isGreenT = false;
    bool isYellowT = false;

    void Start() override { gameManager = FindFirst<GameManager>(); }
    void Update() override {
        if (isRedT && isGreenT && isYellowT && gameManager) gameManager->isGameComplete = true;
    }
    static void describe(ScriptClass<Level37Canvas>& c) {
        c.field("isRedT", &Level37Canvas::isRedT).field("isGreenT", &Level37Canvas::isGreenT);
        c.field("isYellowT", &Level37Canvas::isYellowT);
    }

private:
    GameManager* gameManager = nullptr;
};
GOOGLY_REGISTER_SCRIPT(Level37Canvas);

// One cable, redrawn every frame from its wall socket to its plug.
class Level37 : public Script {
public:
    SceneObject* startPos = nullptr;
    SceneObject* currentPos = nullptr;

    void Start() override {
        lineRend = object()->Get<LineRenderer>();
        // Update writes points 0 and 1 by index, so both must exist before it runs.
        if (lineRend) lineRend->points.resize(2);
    }
    void Update() override {
        if (!lineRend || !startPos || !currentPos) return;
        lineRend->points[0] = startPos->transform.position();
        lineRend->points[1] = currentPos->transform.position();
    }
    static void describe(ScriptClass<Level37>& c) {
        c.field("startPos", &Level37::startPos).field("currentPos", &Level37::currentPos);
    }

private:
    LineRenderer* lineRend = nullptr;
};
GOOGLY_REGISTER_SCRIPT(Level37);

// A plug. Whether it counts follows its contacts; where its colour's object
// goes is decided at every release of the primary pointer anywhere on the
// screen, so a plain tap also sends an unplugged one home.
class MatchMakingDragAndDrop : public DragHandle, public PointerDownHandler {
public:
    enum class ColorName { Red = 0, Green = 1, Yellow = 2 };
    SceneObject* Transform1 = nullptr;
    SceneObject* Transform2 = nullptr;
    SceneObject* Transform3 = nullptr;
    ColorName colorname = ColorName::Red;

    void Start() override {
        DragHandle::Start();
        // Home is taken from the object this plug moves, which need not be the plug itself; defPos
        // holds the plug's own start.
        if (SceneObject* own = Moved()) Home() = own->transform.position().xy();
        level37Canvas = FindFirst<Level37Canvas>();
    }
    void OnPointerDown(PointerEvent&) override {}
    void OnTriggerEnter2D(Collider2D& other) override {
        if (other.object()->name != SocketName()) return;
        Matched() = true;
        collidedGameObj = other.object();
        SetCanvasFlag(true);
    }
    void OnTriggerStay2D(Collider2D& other) override { OnTriggerEnter2D(other); }
    // Any leave unplugs, the socket's or not; the socket's next stay plugs it again.
    void OnTriggerExit2D(Collider2D&) override {
        // collidedGameObj stays set after a leave, so it is Matched that decides whether Update
        // may use it.
        Matched() = false;
        SetCanvasFlag(false);
    }
    void Update() override {
        if (!input().GetMouseButtonUp(0)) return;
        SceneObject* moved = Moved();
        if (!moved) return;
        // A match copies the socket's full position, z included, while the way home sets z to 0.
        if (Matched() && collidedGameObj) moved->transform.SetPosition(collidedGameObj->transform.position());
        else moved->transform.SetPosition({Home().x, Home().y, 0});
    }
    static void describe(ScriptClass<MatchMakingDragAndDrop>& c);

private:
    // Yellow is the fall-through case here and in the helpers below: Red yields Transform1, Green
    // Transform2 and anything else Transform3. The result is null when the scene assigned no
    // object, so callers check it.
    SceneObject* Moved() const {
        return colorname == ColorName::Red ? Transform1 : colorname == ColorName::Green ? Transform2 : Transform3;
    }
    // Returns a reference so that callers can assign through it; a Red plug reads and writes isRed
    // and leaves the other two false.
    bool& Matched() { return colorname == ColorName::Red ? isRed : colorname == ColorName::Green ? isGreen : isYellow; }
    Vec2& Home() { return colorname == ColorName::Red ? P1 : colorname == ColorName::Green ? P2 : P3; }
    const char* SocketName() const {
        return colorname == ColorName::Red ? "Red" : colorname == ColorName::Green ? "Green" : "Yellow";
    }
    void SetCanvasFlag(bool on) {
        // Without a Level37Canvas the plug still matches and moves its object, but its contact is
        // not reported towards the win.
        if (!level37Canvas) return;
        (colorname == ColorName::Red     ? level37Canvas->isRedT
         : colorname == ColorName::Green ? level37Canvas->isGreenT
                                         : level37Canvas->isYellowT) = on;
    }

    bool isRed = false, isGreen = false, isYellow = false;
    SceneObject* collidedGameObj = nullptr;
    Vec2 P1, P2, P3;  // world units
    Level37Canvas* level37Canvas = nullptr;
};

// A specialization must be declared before the first use that would instantiate the general
// template, so describe, which registers colorname, is defined below it.
template <>
struct FieldCodec<MatchMakingDragAndDrop::ColorName> {
    static void Set(MatchMakingDragAndDrop::ColorName& f, const Json& v, RefResolver& r, const std::string& p) {
        using C = MatchMakingDragAndDrop::ColorName;
        SetEnumByName(f, v, r, p, {{"Red", C::Red}, {"Green", C::Green}, {"Yellow", C::Yellow}});
    }
};

void MatchMakingDragAndDrop::describe(ScriptClass<MatchMakingDragAndDrop>& c) {
    describeHandle(c);
    c.field("Transform1", &MatchMakingDragAndDrop::Transform1).field("Transform2", &MatchMakingDragAndDrop::Transform2);
    c.field("Transform3", &MatchMakingDragAndDrop::Transform3).field("colorname", &MatchMakingDragAndDrop::colorname);
}
GOOGLY_REGISTER_SCRIPT(MatchMakingDragAndDrop);

}  // namespace googly
