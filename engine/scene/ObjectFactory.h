#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace googly {

class SceneObject;
class Script;

// What the scene loader needs of the engine to build a scene: objects, their
// scripts, and the screen the canvases scale to.
class ObjectFactory {
public:
    virtual SceneObject& CreateObject(const std::string& name, SceneObject* parent) = 0;
    // Attaches a script; while a scene is built its creation step waits for the rest.
    virtual void AddScript(SceneObject& o, std::unique_ptr<Script> s) = 0;
    virtual Vec2 screenSize() const = 0;

protected:
    ~ObjectFactory() = default;
};

}  // namespace googly
