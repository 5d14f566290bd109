#pragma once
#include "engine/physics/Physics.h"
#include "engine/scene/ScriptRegistry.h"
#include "game/core/GameManager.h"

namespace googly {

// The zoom every pinch level shares: two fingers (or the mouse wheel) resize
// `obj`, whose x and y scale never leave zoomOutMin..zoomOutMax. The script's
// own object carries the trigger area the level's contact test reads.
class PinchZoom : public Script {
public:
    float zoomOutMin = 0;
    float zoomOutMax = 0;
    SceneObject* obj = nullptr;

    void Start() override { gameManager = FindFirst<GameManager>(); }
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override { Contact(other); }
    void OnTriggerStay2D(Collider2D& other) override { Contact(other); }

protected:
    PinchZoom(float min, float max) : zoomOutMin(min), zoomOutMax(max) {}

    // The level's own test, after this frame's zoom.
    virtual void Check() {}
    virtual void Contact(Collider2D&) { Win(); }
    void Win() {
        if (gameManager) gameManager->isGameComplete = true;
    }
    float scaleX() const { return obj ? obj->transform.localScale().x : 0.0f; }

    template <class T>
    static void describeZoom(ScriptClass<T>& c) {
        c.field("zoomOutMin", static_cast<float T::*>(&PinchZoom::zoomOutMin))
            .field("zoomOutMax", static_cast<float T::*>(&PinchZoom::zoomOutMax))
            .field("obj", static_cast<SceneObject * T::*>(&PinchZoom::obj));
    }

    GameManager* gameManager = nullptr;

private:
    void Zoom(float increment);
};

}  // namespace googly
