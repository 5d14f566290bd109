#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace googly {

class SceneObject;
class Engine;

// Position, scale and rotation relative to the parent, in world units and degrees.
// Composition is 2D: parent rotation is about z; scale multiplies per axis.
// The world pose is worked out when asked for and kept until this transform,
// an ancestor or the parent changes, so reading it every frame costs nothing.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    const Vec3& localPosition() const { return localPosition_; }
    const Vec3& localScale() const { return localScale_; }
    const Vec3& localEuler() const { return localEuler_; }  // degrees
    void SetLocalPosition(Vec3 p);
    void SetLocalScale(Vec3 s);
    void SetLocalEuler(Vec3 degrees);
    void SetLocalRotationZ(float degrees);

    Vec3 position() const { return World().position; }  // world
    void SetPosition(Vec3 world);
    Vec3 lossyScale() const { return World().scale; }
    float worldRotationZ() const { return World().rotationZ; }
    // Changes whenever the world pose may have changed, so what is worked out from it can be kept.
    uint32_t poseStamp() const { return poseStamp_; }
    // From now on, whenever this pose may change, watchedMoves() counts it: the
    // physics learns that something of its own moved without visiting all it watches.
    void WatchMoves() { watched_ = true; }
    static uint64_t watchedMoves() { return watchedMoves_; }

    // Moves along the object's own axes (rotated by its world z rotation).
    void Translate(Vec3 local);
    // Turns the z rotation towards a target by at most maxDegrees.
    void RotateTowards(float targetZ, float maxDegrees);

    Transform* parent() const;
    // Re-parents; keeps the world position when keepWorld is true.
    void SetParent(Transform* newParent, bool keepWorld = true);
    SceneObject& object() const { return owner_; }

private:
    friend class SceneObject;
    struct WorldPose {
        Vec3 position;
        Vec3 scale{1, 1, 1};
        float rotationZ = 0;
    };
    const WorldPose& World() const {
        if (stale_) Recompute();
        return world_;
    }
    void Recompute() const;
    // The kept world pose of this transform and of everything under it is out of date.
    void Invalidate();

    SceneObject& owner_;
    Vec3 localPosition_;
    Vec3 localScale_{1, 1, 1};
    Vec3 localEuler_;
    mutable WorldPose world_;
    mutable bool stale_ = true;
    bool watched_ = false;
    uint32_t poseStamp_ = 0;
    static inline uint64_t watchedMoves_ = 0;
};

class SceneObject {
public:
    SceneObject(Engine& engine, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    std::string name;
    std::string tag;
    Transform transform{*this};

    bool activeSelf() const { return active_; }
    // Counts changes to any object's active flag, parent or destruction, so that
    // what is worked out from the hierarchy can be kept until the next.
    static uint64_t hierarchyChanges() { return hierarchyChanges_; }
    bool activeInHierarchy() const {
        if (activeCheckedAt_ != hierarchyChanges_) {
            activeInHierarchy_ = WalkActive();
            activeCheckedAt_ = hierarchyChanges_;
        }
        return activeInHierarchy_;
    }
    void SetActive(bool on);
    bool destroyed() const { return destroyed_; }

    SceneObject* parent() const { return parent_; }
    const std::vector<SceneObject*>& children() const { return children_; }
    void SetParent(SceneObject* newParent, bool keepWorld = true);
    bool IsDescendantOf(const SceneObject* other) const;
    // "Canvas/Panel/Label"-style path from the root, for messages.
    std::string Path() const;

    template <class T>
    T* Get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetAll() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    Component& Attach(std::unique_ptr<Component> c);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    Engine& engine() const { return engine_; }

    // Scene bookkeeping, used by the engine.
    bool keepAlive = false;
    int sceneSerial = 0;  // which scene load made it
    int creationOrder = 0;

private:
    friend class Engine;
    bool WalkActive() const;
    void MarkDestroyed();
    static inline uint64_t hierarchyChanges_ = 1;

    Engine& engine_;
    bool active_ = true;
    bool destroyed_ = false;
    mutable bool activeInHierarchy_ = false;
    mutable uint64_t activeCheckedAt_ = 0;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// The first component of a kind on a live, active object, in creation order.
template <class T>
T* FirstComponentOf(const std::vector<std::unique_ptr<SceneObject>>& objects) {
    for (auto& o : objects)
        if (!o->destroyed() && o->activeInHierarchy())
            if (T* t = o->Get<T>()) return t;
    return nullptr;
}

}  // namespace googly
