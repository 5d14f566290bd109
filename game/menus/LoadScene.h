#pragma once
#include "engine/scene/ScriptRegistry.h"

namespace googly {

// The boot splash: holds for a second, then opens the main menu.
class LoadScene : public Script {
public:
    void Start() override;
    static void describe(ScriptClass<LoadScene>&) {}

private:
    Routine Wait();
};

}  // namespace googly
