#include "game/puzzles/drag/DragHandle.h"
#include "game/puzzles/drag/EnumField.h"

namespace googly {

// Bushy eyebrows: both bails have to sit in the grooves at the same time.
// Bails are alike, so either fits either groove, but a groove holds one.
// `isBail1` and `isBail2` say which bails sit in a groove now.
class Level7 : public Script {
public:
    bool isBail1 = false;
    bool isBail2 = false;

    // Whether `groove` is free for bail `bail` (0 or 1): the other bail is not in it.
    bool Free(const SceneObject& groove, int bail) const { return grooveOf[1 - bail] != &groove; }
    void Place(int bail, const SceneObject* groove) {
        grooveOf[bail] = groove;
        (bail == 0 ? isBail1 : isBail2) = groove != nullptr;
    }

    void Start() override { gameManager = FindFirst<GameManager>(); }
    void Update() override {
        if (isBail1 && isBail2 && gameManager) gameManager->isGameComplete = true;
    }
    static void describe(ScriptClass<Level7>& c) {
        c.field("isBail1", &Level7::isBail1).field("isBail2", &Level7::isBail2);
    }

private:
    GameManager* gameManager = nullptr;
    const SceneObject* grooveOf[2] = {nullptr, nullptr};
};
GOOGLY_REGISTER_SCRIPT(Level7);

// One bail. It counts once let go in a free groove, where it snaps, and no
// longer once picked up again: a bail only passing over a groove is not put
// back.
class TriggerBails : public DragHandle {
public:
    enum class BailNames { Bail1 = 0, Bail2 = 1 };
    BailNames bailNames = BailNames::Bail1;
    bool isTrigger = false;

    void Start() override {
        DragHandle::Start();
        level7 = FindFirst<Level7>();
    }
    void OnBeginDrag(PointerEvent& e) override {
        DragHandle::OnBeginDrag(e);
        if (level7) level7->Place(Index(), nullptr);
    }
    void OnTriggerEnter2D(Collider2D& other) override {
        if (!FreeGroove(other)) return;
        isTrigger = true;
        groove = other.object();
    }
    void OnTriggerStay2D(Collider2D& other) override { OnTriggerEnter2D(other); }
    void OnTriggerExit2D(Collider2D& other) override {
        if (other.object() == groove) isTrigger = false;
    }
    static void describe(ScriptClass<TriggerBails>& c);

protected:
    void EndOfDrag() override {
        if (!isTrigger || !groove) {
            ReturnToStart();
            return;
        }
        SnapOnto(groove->transform);
        if (level7) level7->Place(Index(), groove);
    }

private:
    int Index() const { return bailNames == BailNames::Bail1 ? 0 : 1; }
    bool FreeGroove(const Collider2D& other) const {
        const SceneObject& o = *other.object();
        return (o.name == "slot1" || o.name == "slot2") && (!level7 || level7->Free(o, Index()));
    }

    Level7* level7 = nullptr;
    const SceneObject* groove = nullptr;  // the free groove touched last
};

template <>
struct FieldCodec<TriggerBails::BailNames> {
    static void Set(TriggerBails::BailNames& f, const Json& v, RefResolver& r, const std::string& p) {
        SetEnumByName(f, v, r, p,
                      {{"Bail1", TriggerBails::BailNames::Bail1}, {"Bail2", TriggerBails::BailNames::Bail2}});
    }
};

void TriggerBails::describe(ScriptClass<TriggerBails>& c) {
    describeHandle(c);
    c.field("bailNames", &TriggerBails::bailNames);
}
GOOGLY_REGISTER_SCRIPT(TriggerBails);

}  // namespace googly
