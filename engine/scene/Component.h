#pragma once

namespace googly {

class SceneObject;
class Engine;

// Anything attached to a scene object: UI pieces, colliders, audio sources, scripts.
class Component {
public:
    virtual ~Component() = default;
    SceneObject* object() const { return owner_; }

private:
    friend class SceneObject;
    SceneObject* owner_ = nullptr;
};

}  // namespace googly
