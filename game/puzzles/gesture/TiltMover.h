#pragma once
#include <algorithm>

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/ScriptRegistry.h"
#include "game/core/GameManager.h"

namespace googly {

// Tilting the phone drives the object's 2D body along one axis: the
// accelerometer reading on that axis (in g) times moveSpeed, every physics
// step. Its position on that axis never leaves lowest..7.5 (the camera's
// bottom edge, unless the level sets a floor).
class TiltMover : public Script {
public:
    void Start() override {
        gameManager = FindFirst<GameManager>();
        rb = object()->Get<Rigidbody2D>();
    }
    void Update() override {
        Vec3 g = input().acceleration();
        Vec3 p = object()->transform.position();
        if (sideways_) {
            dir = g.x * moveSpeed;
            object()->transform.SetPosition({std::clamp(p.x, lowest, 7.5f), p.y, 0});
        } else {
            dir = g.y * moveSpeed;
            object()->transform.SetPosition({p.x, std::clamp(p.y, lowest, 7.5f), 0});
        }
    }
    void FixedUpdate() override {
        if (rb) rb->SetVelocity(sideways_ ? Vec2{dir, 0} : Vec2{0, dir});
    }

protected:
    explicit TiltMover(bool sideways) : sideways_(sideways) {}

    Rigidbody2D* rb = nullptr;
    float dir = 0;  // world units per second
    float moveSpeed = 20;
    float lowest = -7.5f;  // world units
    GameManager* gameManager = nullptr;

private:
    bool sideways_;
};

}  // namespace googly
