#include "game/puzzles/drag/DragHandle.h"

namespace googly {

// Lost its shine: every pass over the trousers wipes a tenth of the dirt; the
// ball goes back to the bowler's hand at each let-go and wins once it is clean.
class Level62 : public DragHandle {
public:
    Image* dirt = nullptr;
    int drag = 0;

    void OnTriggerEnter2D(Collider2D&) override {
        drag = drag + 1;
        // Past the tenth pass the alpha goes below zero; drawing treats that as clear.
        if (dirt) dirt->color.a = static_cast<float>(drag) / -10.0f + 1.0f;
    }
    static void describe(ScriptClass<Level62>& c) {
        describeHandle(c);
        c.field("dirt", &Level62::dirt).field("drag", &Level62::drag);
    }

protected:
    void EndOfDrag() override {
        ReturnToStart();
        if (drag > 9) Win();
    }
};
GOOGLY_REGISTER_SCRIPT(Level62);

}  // namespace googly
