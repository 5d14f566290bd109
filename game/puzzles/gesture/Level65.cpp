#include "engine/ui/Events.h"
#include "game/puzzles/drag/EnumField.h"
#include "game/puzzles/gesture/TiltMover.h"

namespace googly {

// Behind the poster: marks the noticeboard; the pieces find it at start.
class Level65 : public Script {
public:
    static void describe(ScriptClass<Level65>&) {}
};
GOOGLY_REGISTER_SCRIPT(Level65);

// The poster and the ticket slide sideways with the tilt, or with a finger
// flicked sideways across the poster. A finger on the poster pins it, so the
// ticket behind slides out on its own; the poster stays pinned until the
// last finger on it lifts.
class Level65Hold : public TiltMover, public PointerDownHandler, public PointerUpHandler {
public:
    enum class Name { PostCover = 0, Ticket = 1 };
    bool isHold = false;
    Name name = Name::PostCover;

    Level65Hold() : TiltMover(true) {}
    void Start() override {
        TiltMover::Start();
        level65 = FindFirst<Level65>();
    }
    void OnPointerDown(PointerEvent&) override {
        ++fingers;
        isHold = true;
        if (name == Name::PostCover && rb) rb->SetConstraints(Constraints::FreezePosition);
    }
    void OnPointerUp(PointerEvent&) override {
        if (fingers > 0 && --fingers > 0) return;
        isHold = false;
        if (name != Name::PostCover || !rb) return;
        rb->SetConstraints(Constraints::None);
        rb->SetConstraints(Constraints::FreezePositionY);
    }
    void Ticket() {
        if (gameManager) gameManager->isGameComplete = true;
    }
    static void describe(ScriptClass<Level65Hold>& c);

private:
    Level65* level65 = nullptr;
    int fingers = 0;  // on this piece now
};

template <>
struct FieldCodec<Level65Hold::Name> {
    static void Set(Level65Hold::Name& f, const Json& v, RefResolver& r, const std::string& p) {
        SetEnumByName(f, v, r, p, {{"PostCover", Level65Hold::Name::PostCover}, {"Ticket", Level65Hold::Name::Ticket}});
    }
};

void Level65Hold::describe(ScriptClass<Level65Hold>& c) {
    describeFlick(c);
    c.field("name", &Level65Hold::name).handler("Ticket", &Level65Hold::Ticket);
}
GOOGLY_REGISTER_SCRIPT(Level65Hold);

}  // namespace googly
