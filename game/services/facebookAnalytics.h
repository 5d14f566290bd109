#pragma once
#include "engine/scene/ScriptRegistry.h"

namespace googly {

// Analytics start-up: initialise the SDK once per run, report an app
// activation each time the holding scene is created.
class facebookAnalytics : public Script {
public:
    void Awake() override;
    // The SDK keeps these after the scene is gone, so they hold the engine, not the script.
    static void InitCallback(Engine& engine);
    static void OnHideKestrel(Engine& engine, bool isGameShown);

    static void describe(ScriptClass<facebookAnalytics>&) {}
};

}  // namespace googly
