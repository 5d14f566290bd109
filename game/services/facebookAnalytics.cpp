#include "game/services/facebookAnalytics.h"

#include "engine/core/Log.h"

namespace googly {

void facebookAnalytics::Awake() {
    if (analyticsSdk().IsInitialized()) {
        analyticsSdk().ActivateApp();
        return;
    }
    Engine* e = &engine();
    analyticsSdk().Init([e] { InitCallback(*e); }, [e](bool shown) { OnHideKestrel(*e, shown); });
}

void facebookAnalytics::InitCallback(Engine& engine) {
    if (engine.analytics().IsInitialized()) engine.analytics().ActivateApp();
    else engine.log().Debug("Failed to Initialize the Facebook SDK");
}

void facebookAnalytics::OnHideKestrel(Engine& engine, bool isGameShown) {
    engine.time().timeScale = isGameShown ? 1.0f : 0.0f;
}

GOOGLY_REGISTER_SCRIPT(facebookAnalytics);

}  // namespace googly
