/*
 * Initialises the analytics SDK on the first Awake and leaves the activation report to
 * InitCallback, once the SDK is ready; later Awakes report directly.
 */
#include "game/services/facebookAnalytics.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/RareServices.h"
#include "engine/sdk/AnalyticsSdk.h"

namespace googly {

void facebookAnalytics::Awake() {
    if (AnalyticsSdkOf(*this).IsInitialized()) {
        AnalyticsSdkOf(*this).ActivateApp();
        return;
    }
    Engine* e = &engine();
    AnalyticsSdkOf(*this).Init([e] { InitCallback(*e); }, [e](bool shown) { OnHideKestrel(*e, shown); });
}

void facebookAnalytics::InitCallback(Engine& engine) {
    if (engine.analytics().IsInitialized()) engine.analytics().ActivateApp();
    else engine.log().Debug("Failed to Initialize the Facebook SDK");
}

void facebookAnalytics::OnHideKestrel(Engine& engine, bool isGameShown) {
    // Game time stops while the game is hidden and returns to normal speed, whatever scale was set
    // before.
    engine.time().timeScale = isGameShown ? 1.0f : 0.0f;
}

GOOGLY_REGISTER_SCRIPT(facebookAnalytics);

}  // namespace googly
