#pragma once
#include <vector>

#include "engine/scene/ScriptRegistry.h"
#include "engine/ui/Events.h"
#include "engine/ui/Ui.h"

namespace googly {

// Turns the level grid's pages: arrow buttons, the mouse wheel, or a sideways
// drag across the grid. One page is shown at a time, so every level button
// keeps its place and name.
class LevelPages : public Script, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    std::vector<SceneObject*> pages;
    TextLabel* pageLabel = nullptr;
    int page = 0;

    void Start() override;
    void Update() override;
    // The arrows' handlers (the wheel and a drag turn pages through them too).
    void NextPage();
    void PrevPage();
    void OnBeginDrag(PointerEvent&) override {}
    void OnDrag(PointerEvent&) override {}
    void OnEndDrag(PointerEvent& e) override;
    static void describe(ScriptClass<LevelPages>& c);

private:
    void Show(int p);
    bool OnScreen() const;
    float wheel_ = 0;
};

}  // namespace googly
