#include "game/puzzles/drag/DragHandle.h"
#include "game/puzzles/drag/EnumField.h"

namespace googly {

// Bushy eyebrows: both bails have to sit in their grooves at the same time.
class Level7 : public Script {
public:
    bool isBail1 = false;
    bool isBail2 = false;

    void Start() override { gameManager = FindFirst<GameManager>(); }
    void Update() override {
        if (isBail1 && isBail2 && gameManager) gameManager->isGameComplete = true;
    }
    static void describe(ScriptClass<Level7>& c) {
        c.field("isBail1", &Level7::isBail1).field("isBail2", &Level7::isBail2);
    }

private:
    GameManager* gameManager = nullptr;
};
GOOGLY_REGISTER_SCRIPT(Level7);

// One bail. Its flag follows the contact with its own groove, so pulling it
// out again undoes the placing.
class TriggerBails : public DragHandle {
public:
    enum class BailNames { Bail1 = 0, Bail2 = 1 };
    BailNames bailNames = BailNames::Bail1;
    bool isTrigger = false;

    void Start() override {
        DragHandle::Start();
        level7 = FindFirst<Level7>();
    }
    void OnTriggerEnter2D(Collider2D& other) override {
        if (!OwnSlot(other)) return;
        isTrigger = true;
        collisionObj = &other.object()->transform;
        SetFlag(true);
    }
    void OnTriggerStay2D(Collider2D& other) override { OnTriggerEnter2D(other); }
    void OnTriggerExit2D(Collider2D& other) override {
        if (!OwnSlot(other)) return;
        isTrigger = false;
        SetFlag(false);
    }
    static void describe(ScriptClass<TriggerBails>& c);

protected:
    void EndOfDrag() override {
        if (isTrigger && collisionObj) SnapOnto(*collisionObj);
        else ReturnToStart();
    }

private:
    bool OwnSlot(const Collider2D& other) const {
        return other.object()->name == (bailNames == BailNames::Bail1 ? "slot1" : "slot2");
    }
    void SetFlag(bool on) {
        if (!level7) return;
        (bailNames == BailNames::Bail1 ? level7->isBail1 : level7->isBail2) = on;
    }

    Level7* level7 = nullptr;
    Transform* collisionObj = nullptr;
};

template <>
struct FieldCodec<TriggerBails::BailNames> {
    static void Set(TriggerBails::BailNames& f, const Json& v, RefResolver& r, const std::string& p) {
        SetEnumByName(f, v, r, p, {{"Bail1", TriggerBails::BailNames::Bail1}, {"Bail2", TriggerBails::BailNames::Bail2}});
    }
};

void TriggerBails::describe(ScriptClass<TriggerBails>& c) {
    describeHandle(c);
    c.field("bailNames", &TriggerBails::bailNames);
}
GOOGLY_REGISTER_SCRIPT(TriggerBails);

}  // namespace googly
