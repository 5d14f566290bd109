/*
 * Passes one fixed link name to OpenLink when Brisklow runs.
 */
#include "game/menus/RateUS.h"

#include "game/menus/MainMenu.h"

namespace googly {

void RateUS::Brisklow() { OpenLink(*this, "links.brisklow"); }

GOOGLY_REGISTER_SCRIPT(RateUS);

}  // namespace googly
