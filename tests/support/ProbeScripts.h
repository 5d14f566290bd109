/*
 * Keeps a log of engine callbacks as short words in one list, in the order they arrive, so a test
 * can check both sequence and number. Trigger events add the other object's name, and dragging can
 * also move the probe's own rect.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/scene/ScriptRegistry.h"
#include "engine/ui/Events.h"

namespace googly::test {

// Records what the engine calls on it, for engine tests.
class Probe : public Script,
              public PointerDownHandler,
              public PointerUpHandler,
              public BeginDragHandler,
              public DragHandler,
              public EndDragHandler,
              public DropHandler {
public:
    // Nothing here clears it, so counts cover the probe's whole life unless a test empties it.
    std::vector<std::string> calls;
    bool followPointer = true;  // moves with the drag, as a drag handle does

    void Awake() override { calls.push_back("awake"); }
    void Start() override { calls.push_back("start"); }
    void OnPointerDown(PointerEvent&) override { calls.push_back("down"); }
    void OnPointerUp(PointerEvent&) override { calls.push_back("up"); }
    void OnBeginDrag(PointerEvent&) override { calls.push_back("begin"); }
    void OnDrag(PointerEvent& e) override;
    void OnEndDrag(PointerEvent&) override { calls.push_back("end"); }
    void OnDrop(PointerEvent&) override { calls.push_back("drop"); }
    void OnTriggerEnter2D(Collider2D& other) override { calls.push_back("enter " + other.object()->name); }
    void OnTriggerStay2D(Collider2D& other) override { calls.push_back("stay " + other.object()->name); }
    void OnTriggerExit2D(Collider2D& other) override { calls.push_back("exit " + other.object()->name); }
    void Clicked() { calls.push_back("click"); }
    void Heard(const std::string& what) { calls.push_back("heard " + what); }

    // Matches whole entries: "enter" alone does not count "enter Ball".
    int Count(const std::string& call) const;
    static void describe(ScriptClass<Probe>& c);
};

}  // namespace googly::test
