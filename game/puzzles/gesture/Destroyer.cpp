#include "engine/physics/Physics.h"
#include "engine/scene/ScriptRegistry.h"

namespace googly {

// Clears away whatever falls into it.
class Destroyer : public Script {
public:
    void OnTriggerEnter2D(Collider2D& other) override { Destroy(other.object()); }
    static void describe(ScriptClass<Destroyer>&) {}
};
GOOGLY_REGISTER_SCRIPT(Destroyer);

}  // namespace googly
