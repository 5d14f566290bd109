#pragma once
#include <string>

#include "engine/net/Http.h"

namespace googly {

// One blocking GET of origin + path (origin is scheme://host[:port]) within the
// limits, filling the request's status and body, or its error. Each program links one way to do it:
// directly, or through a module loaded on the first request (the game program,
// so that its start-up never loads the TLS libraries).
void FetchOverHttp(const std::string& origin, const std::string& path, const HttpLimits& limits, HttpRequest& out);

}  // namespace googly
