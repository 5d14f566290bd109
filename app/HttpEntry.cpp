// The web module's entry point (see Modules.h).
#include "engine/net/HttpFetch.h"

// Exported unmangled so dlsym finds it by kHttpEntry, even in a build that hides symbols by
// default. Its parameters must match the Entry type the program casts it to.
extern "C" __attribute__((visibility("default"))) void googly_fetch_over_http(const std::string& origin,
                                                                              const std::string& path,
                                                                              const googly::HttpLimits& limits,
                                                                              googly::HttpRequest& out) {
    googly::FetchOverHttp(origin, path, limits, out);
}
