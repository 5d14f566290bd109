#pragma once
#include <algorithm>

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/ScriptRegistry.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"
#include "game/puzzles/gesture/Flick.h"

namespace googly {

// Tilting the phone drives the object's 2D body along one axis: the
// accelerometer reading on that axis (in g) times moveSpeed, every physics
// step. Its position on that axis never leaves lowest..7.5 (the camera's
// bottom edge, unless the level sets a floor). A level that sets
// `flickArea` also takes a finger flicked from that area along the axis, for
// a device that cannot be tilted: the flick counts as flickTilt g that way
// for flickSeconds.
class TiltMover : public Script {
public:
    SceneObject* flickArea = nullptr;
    float flickTilt = 0;  // g
    float flickSeconds = 0;
    static constexpr float kMostFlickTilt = 2;  // g

    void Start() override {
        gameManager = FindFirst<GameManager>();
        rb = object()->Get<Rigidbody2D>();
    }
    void Update() override {
        if (const int sense = flick.Read(engine(), input(), flickArea, sideways_ ? Vec2{1, 0} : Vec2{0, 1})) {
            // No stronger than a hard tilt, so a scene's number cannot fling the body off.
            flickG = sense * std::clamp(flickTilt, -kMostFlickTilt, kMostFlickTilt);
            flickEnds = time().time + flickSeconds;
        }
        const float pushed = time().time < flickEnds ? flickG : 0.0f;
        Vec3 g = input().acceleration();
        Vec3 p = object()->transform.position();
        if (sideways_) {
            dir = (g.x + pushed) * moveSpeed;
            object()->transform.SetPosition({std::clamp(p.x, lowest, 7.5f), p.y, 0});
        } else {
            dir = (g.y + pushed) * moveSpeed;
            object()->transform.SetPosition({p.x, std::clamp(p.y, lowest, 7.5f), 0});
        }
    }
    void FixedUpdate() override {
        if (rb) rb->SetVelocity(sideways_ ? Vec2{dir, 0} : Vec2{0, dir});
    }

protected:
    explicit TiltMover(bool sideways) : sideways_(sideways) {}

    template <class T>
    static void describeFlick(ScriptClass<T>& c) {
        c.field("flickArea", static_cast<SceneObject * T::*>(&TiltMover::flickArea))
            .field("flickTilt", static_cast<float T::*>(&TiltMover::flickTilt))
            .field("flickSeconds", static_cast<float T::*>(&TiltMover::flickSeconds));
    }

    Rigidbody2D* rb = nullptr;
    float dir = 0;  // world units per second
    float moveSpeed = 20;
    float lowest = -7.5f;  // world units
    GameManager* gameManager = nullptr;

private:
    bool sideways_;
    Flick flick;
    float flickG = 0;
    double flickEnds = 0;  // seconds since start
};

}  // namespace googly
