/*
 * Each function reaches its service through the script's engine, so callers need only the script
 * and a forward declaration.
 */
#include "engine/scene/RareServices.h"

#include "engine/Engine.h"
#include "engine/scene/Script.h"

namespace googly {

AdSdk& AdSdkOf(const Script& s) { return s.engine().ads(); }
AnalyticsSdk& AnalyticsSdkOf(const Script& s) { return s.engine().analytics(); }
HttpClient& HttpOf(const Script& s) { return s.engine().http(); }
Web& WebOf(const Script& s) { return s.engine().web(); }

}  // namespace googly
