/*
 * Keeps the tree of scene objects and works out world poses lazily. Setters store local values and
 * mark the transform and its subtree stale; Recompute then rebuilds a pose from the parent's world
 * pose. Changes of parent, activity or destruction raise hierarchyChanges_, and changes of parent
 * or components are also reported to the engine.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>

#include "engine/Engine.h"

namespace googly {

namespace {
// Brings an angle into -180 to 180: 350 becomes -10, and 540 becomes 180.
float WrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}
}  // namespace

Transform* Transform::parent() const { return owner_.parent() ? &owner_.parent()->transform : nullptr; }

void Transform::Invalidate() {
    // A transform is only ever fresh under a fresh parent, so a stale one has a stale subtree.
    if (stale_) return;
    stale_ = true;
    // Counts changes from fresh to stale, not setter calls: several setters in a row without a
    // Recompute between them raise it once.
    ++poseStamp_;
    if (watched_) ++watchedMoves_;
    for (SceneObject* c : owner_.children()) c->transform.Invalidate();
}

void Transform::Recompute() const {
    const Transform* p = parent();
    if (!p) {
        world_ = {localPosition_, localScale_, localEuler_.z};
    } else {
        const WorldPose& pw = p->World();
        const Vec3 ps = pw.scale;
        // The offset is scaled before it is turned: (2, 0) under a parent scaled by 3 and turned
        // by 90 degrees lands 6 units along the parent's turned x axis.
        const Vec2 rotated = RotateDeg({localPosition_.x * ps.x, localPosition_.y * ps.y}, pw.rotationZ);
        world_.position = {pw.position.x + rotated.x, pw.position.y + rotated.y,
                           pw.position.z + localPosition_.z * ps.z};
        world_.scale = {localScale_.x * ps.x, localScale_.y * ps.y, localScale_.z * ps.z};
        world_.rotationZ = localEuler_.z + pw.rotationZ;
    }
    stale_ = false;
}

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    Invalidate();
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    Invalidate();
}

void Transform::SetLocalEuler(Vec3 degrees) {
    localEuler_ = degrees;
    Invalidate();
}

void Transform::SetLocalRotationZ(float degrees) {
    localEuler_.z = degrees;
    Invalidate();
}

// Undoes Recompute's steps in reverse: subtracts the parent's position, turns back, then divides
// by its scale.
void Transform::SetPosition(Vec3 world) {
    Transform* p = parent();
    if (!p) {
        SetLocalPosition(world);
        return;
    }
    Vec3 base = p->position();
    Vec3 ps = p->lossyScale();
    Vec2 rel = RotateDeg({world.x - base.x, world.y - base.y}, -p->worldRotationZ());
    // Under a parent scaled to 0 no local value could reach the point, so 0 is stored and no
    // division happens.
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    SetLocalPosition({safeDiv(rel.x, ps.x), safeDiv(rel.y, ps.y), safeDiv(world.z - base.z, ps.z)});
}

// The step follows the object's own turned axes but is in world units, so scale does not stretch
// it.
void Transform::Translate(Vec3 local) {
    Vec2 d = RotateDeg({local.x, local.y}, worldRotationZ());
    Vec3 w = position();
    SetPosition({w.x + d.x, w.y + d.y, w.z + local.z});
}

void Transform::RotateTowards(float targetZ, float maxDegrees) {
    // Wrapping picks the short way round: from 350 towards 10 the difference of -340 becomes 20,
    // so a step of 5 gives 355.
    const float delta = WrapDegrees(targetZ - localEuler_.z);
    if (std::fabs(delta) <= maxDegrees) SetLocalRotationZ(targetZ);
    else SetLocalRotationZ(localEuler_.z + (delta > 0 ? maxDegrees : -maxDegrees));
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
    owner_.SetParent(newParent ? &newParent->object() : nullptr, keepWorld);
}

SceneObject::SceneObject(Engine& engine, std::string n) : name(std::move(n)), engine_(engine) {}
SceneObject::~SceneObject() = default;

bool SceneObject::WalkActive() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->active_ || o->destroyed_) return false;
    return true;
}

void SceneObject::MarkDestroyed() {
    destroyed_ = true;
    ++hierarchyChanges_;
}

void SceneObject::SetActive(bool on) {
    if (active_ == on) return;
    active_ = on;
    ++hierarchyChanges_;
    // Under an inactive ancestor the engine is not told, as the object is still not active in the
    // hierarchy.
    if (on && activeInHierarchy()) engine_.OnActivated(*this);
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorld) {
    // A descendant as parent would close a loop, and the walks up parent_ would never end.
    if (newParent == parent_ || newParent == this || (newParent && newParent->IsDescendantOf(this))) return;
    // Read before the links change; afterwards these calls would give the pose under the new
    // parent.
    Vec3 world = transform.position();
    Vec3 worldScale = transform.lossyScale();
    float worldRot = transform.worldRotationZ();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    ++hierarchyChanges_;
    transform.Invalidate();
    // What moves with which body, and what sits under which canvas, may have changed.
    engine_.ComponentsChanged();
    if (keepWorld) {
        transform.SetPosition(world);
        Vec3 ps = parent_ ? parent_->transform.lossyScale() : Vec3{1, 1, 1};
        auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
        transform.SetLocalScale(
            {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)});
        float pr = parent_ ? parent_->transform.worldRotationZ() : 0.0f;
        transform.SetLocalRotationZ(worldRot - pr);
    }
}

bool SceneObject::IsDescendantOf(const SceneObject* other) const {
    for (const SceneObject* o = parent_; o; o = o->parent_)
        if (o == other) return true;
    return false;
}

std::string SceneObject::Path() const { return parent_ ? parent_->Path() + "/" + name : name; }

Component& SceneObject::Attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    components_.push_back(std::move(c));
    engine_.ComponentsChanged();
    // The component itself lives on the heap, so this reference survives growth of the list.
    return *components_.back();
}

}  // namespace googly
