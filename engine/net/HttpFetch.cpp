#include "engine/net/HttpFetch.h"

#include <httplib.h>

namespace googly {

void FetchOverHttp(const std::string& origin, const std::string& path, float connectSeconds, float readSeconds,
                   HttpRequest& r) {
    httplib::Client client(origin);
    client.set_connection_timeout(std::chrono::milliseconds(static_cast<int>(connectSeconds * 1000)));
    client.set_read_timeout(std::chrono::milliseconds(static_cast<int>(readSeconds * 1000)));
    client.set_follow_location(false);
    auto res = client.Get(path);
    if (!res) {
        r.error = true;
        r.errorText = httplib::to_string(res.error());
        return;
    }
    r.status = res->status;
    r.body = res->body;
    if (res->status < 200 || res->status >= 300) {
        r.error = true;
        r.errorText = "HTTP " + std::to_string(res->status);
    }
}

}  // namespace googly
