/*
 * Lets a red and a yellow ball merge into an orange one. Contact records what the ball touches,
 * and EndOfDrag reads that on release to merge the pair, send the ball home or leave it lying. A
 * merge only places and activates the orange object; the win comes from Level38's Orange handler,
 * which sets the flag on GameManager. The contact therefore has to be reported before the release
 * for a merge to happen.
 */
#include "game/puzzles/drag/DragHandle.h"
#include "game/puzzles/drag/EnumField.h"

namespace googly {

// Going Dutch: the orange ball's own button. It exists only after the mix,
// so tapping it is the win.
class Level38 : public Script {
public:
    void Start() override { gameManager = FindFirst<GameManager>(); }
    void Orange() {
        if (gameManager) gameManager->isGameComplete = true;
    }
    static void describe(ScriptClass<Level38>& c) { c.handler("Orange", &Level38::Orange); }

private:
    GameManager* gameManager = nullptr;
};
GOOGLY_REGISTER_SCRIPT(Level38);

// Red on yellow (or yellow on red) turns into the orange ball; any other
// landing on a ball is refused, and a drop in the open stays where it is.
class Level38Ball : public DragHandle {
public:
    enum class NameOfTheBall { red = 0, green = 1, yellow = 2, blue = 3 };
    Vec2 defaultPos;
    NameOfTheBall nameOftheBall = NameOfTheBall::red;
    SceneObject* orangeColor = nullptr;
    bool isTriggered = false;
    bool isRed = false;
    bool isYellow = false;

    void Start() override {
        DragHandle::Start();
        isTriggered = false;
        // Overwrites whatever the scene gave for defaultPos with the ball's world position at
        // start.
        defaultPos = object()->transform.position().xy();
    }
    void OnTriggerEnter2D(Collider2D& other) override { Contact(other, true); }
    void OnTriggerExit2D(Collider2D& other) override { Contact(other, false); }
    static void describe(ScriptClass<Level38Ball>& c);

protected:
    void EndOfDrag() override {
        if (!isTriggered) return;
        // A red ball let go on the one named "yellow" has isYellow and collidedObj set, so it
        // merges; a green ball there has only isTriggered and goes home.
        if ((isRed || isYellow) && collidedObj && orangeColor) {
            orangeColor->transform.SetPosition(object()->transform.position());
            orangeColor->SetActive(true);
            Destroy(collidedObj);
            object()->SetActive(false);
            return;
        }
        // Unlike ReturnToStart, this does not raise isAnswerWrong, so a refused landing is not
        // reported as a wrong answer.
        object()->transform.SetPosition({defaultPos.x, defaultPos.y, 0});
    }

private:
    // The flags name the partner, not the ball itself: a red ball sets isYellow, a yellow one sets
    // isRed.
    void Contact(Collider2D& other, bool on) {
        isTriggered = on;
        const std::string& name = other.object()->name;
        if (nameOftheBall == NameOfTheBall::red && name == "yellow") {
            isYellow = on;
            collidedObj = other.object();
        } else if (nameOftheBall == NameOfTheBall::yellow && name == "red") {
            isRed = on;
            collidedObj = other.object();
        }
    }

    SceneObject* collidedObj = nullptr;
};

template <>
struct FieldCodec<Level38Ball::NameOfTheBall> {
    static void Set(Level38Ball::NameOfTheBall& f, const Json& v, RefResolver& r, const std::string& p) {
        using N = Level38Ball::NameOfTheBall;
        SetEnumByName(f, v, r, p, {{"red", N::red}, {"green", N::green}, {"yellow", N::yellow}, {"blue", N::blue}});
    }
};

void Level38Ball::describe(ScriptClass<Level38Ball>& c) {
    describeHandle(c);
    c.field("defaultPos", &Level38Ball::defaultPos).field("nameOftheBall", &Level38Ball::nameOftheBall);
    c.field("orangeColor", &Level38Ball::orangeColor);
}
GOOGLY_REGISTER_SCRIPT(Level38Ball);

}  // namespace googly
