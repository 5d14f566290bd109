/*
 * Passes the press and release of one hold button on to the scene's Level28, which judges the pair
 * in its own Update.
 */
#include "game/puzzles/tap/Level28.h"

namespace googly {

void L28Buttons::Start() { level28 = FindFirst<Level28>(); }

void L28Buttons::Report(bool held) {
    if (!level28) return;
    if (buttonsName == ButtonsName::Button1) level28->isB1 = held;
    else if (buttonsName == ButtonsName::Button2) level28->isB2 = held;
}

void L28Buttons::describe(ScriptClass<L28Buttons>& c) { c.field("buttonsName", &L28Buttons::buttonsName); }
GOOGLY_REGISTER_SCRIPT(L28Buttons);

}  // namespace googly
