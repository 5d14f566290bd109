#pragma once
#include "engine/scene/ScriptRegistry.h"

namespace googly {

// Sits on the rate panel: opens the store page of the maker's other game.
class RateUS : public Script {
public:
    void Brisklow();
    static void describe(ScriptClass<RateUS>& c) { c.handler("Brisklow", &RateUS::Brisklow); }
};

}  // namespace googly
