#pragma once
#include <memory>

#include "engine/net/Http.h"

namespace googly {

// GETs run on worker threads within the limits (time-outs held to 0.1 to 60
// seconds); results reach the main thread when the client is pumped. Dropping
// the client leaves requests in flight to finish on their own.
std::unique_ptr<HttpClient> MakeHttpClient(HttpLimits limits);

// True once a request has gone to a worker in this process. A worker left in
// flight may be inside the TLS library (even loading it), so the program must
// end without tearing down the libraries' statics under it.
bool HttpWorkersStarted();

}  // namespace googly
