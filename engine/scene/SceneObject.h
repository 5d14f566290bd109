#pragma once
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
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    Vec3 localPosition;
    Vec3 localScale{1, 1, 1};
    Vec3 localEuler;  // degrees

    Vec3 position() const;  // world
    void SetPosition(Vec3 world);
    Vec3 lossyScale() const;
    float worldRotationZ() const;

    // Moves along the object's own axes (rotated by its world z rotation).
    void Translate(Vec3 local);
    // Turns the z rotation towards a target by at most maxDegrees.
    void RotateTowards(float targetZ, float maxDegrees);

    Transform* parent() const;
    // Re-parents; keeps the world position when keepWorld is true.
    void SetParent(Transform* newParent, bool keepWorld = true);
    SceneObject& object() const { return owner_; }

private:
    SceneObject& owner_;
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
    bool activeInHierarchy() const;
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
    Engine& engine_;
    bool active_ = true;
    bool destroyed_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace googly
