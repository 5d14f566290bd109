#pragma once
#include <memory>

#include "engine/net/Http.h"

namespace googly {

// GETs run on worker threads with connect and read time-outs; results reach the
// main thread when the client is pumped.
std::unique_ptr<HttpClient> MakeHttpClient(float connectSeconds, float readSeconds);

}  // namespace googly
