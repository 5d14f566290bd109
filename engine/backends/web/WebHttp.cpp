#include <emscripten.h>

#include <vector>

#include "engine/backends/web/WebServices.h"

namespace googly {

namespace {

// What ended a request early, as googly_fetch_take reports it.
enum FetchProblem { kNone = 0, kTooLarge = 1, kTooSlow = 2, kNoAnswer = 3 };

// clang-format off
// Starts a GET through the browser and returns its number. The body is read as
// it streams in and the request is aborted the moment it passes maxBytes (or
// announces more), or at the deadline, however slowly the reply trickles.
EM_JS(int, googly_fetch_start, (const char* url, int maxBytes, int deadlineMs), {
    var all = Module.googlyFetches || (Module.googlyFetches = { next: 1, requests: {} });
    var id = all.next++;
    var address = UTF8ToString(url);
    var r = { done: false, status: 0, body: new Uint8Array(0), problem: 0, abort: new AbortController() };
    all.requests[id] = r;
    var timer = setTimeout(function() { r.problem = 2; r.abort.abort(); }, deadlineMs);
    (async function() {
        try {
            var res = await fetch(address, { signal: r.abort.signal });
            r.status = res.status;
            var length = res.headers.get("Content-Length");
            if (length !== null && !(Number(length) <= maxBytes)) throw 1;
            var reader = res.body.getReader(), parts = [], size = 0;
            for (;;) {
                var chunk = await reader.read();
                if (chunk.done) break;
                size += chunk.value.length;
                if (size > maxBytes) throw 1;
                parts.push(chunk.value);
            }
            r.body = new Uint8Array(size);
            var at = 0;
            parts.forEach(function(p) { r.body.set(p, at); at += p.length; });
        } catch (e) {
            if (r.problem === 0) r.problem = e === 1 ? 1 : 3;
            r.abort.abort();
        }
        clearTimeout(timer);
        r.done = true;
    })();
    return id;
});

// -1 while the request runs; then its status (0: none came), its body copied
// into body (at most cap bytes) and what ended it early, and it is forgotten.
EM_JS(int, googly_fetch_take, (int id, char* body, int cap, int* length, int* problem), {
    var r = Module.googlyFetches.requests[id];
    if (!r.done) return -1;
    var n = Math.min(r.body.length, cap);
    HEAPU8.set(r.body.subarray(0, n), body);
    HEAP32[length >> 2] = n;
    HEAP32[problem >> 2] = r.problem;
    delete Module.googlyFetches.requests[id];
    return r.status;
});

EM_JS(void, googly_fetch_drop, (int id), {
    var r = Module.googlyFetches.requests[id];
    if (r) r.abort.abort();
    delete Module.googlyFetches.requests[id];
});
// clang-format on

class FetchHttpClient : public HttpClient {
public:
    explicit FetchHttpClient(HttpLimits limits) : limits_(limits) {}
    ~FetchHttpClient() override {
        for (const InFlight& f : inFlight_) googly_fetch_drop(f.id);
    }

    std::shared_ptr<HttpRequest> Get(const std::string& url) override {
        auto request = std::make_shared<HttpRequest>();
        request->url = url;
        const int id = googly_fetch_start(url.c_str(), static_cast<int>(limits_.maxBodyBytes),
                                          static_cast<int>(limits_.deadlineSeconds() * 1000));
        inFlight_.push_back({id, request});
        return request;
    }

    // The browser answers between frames; the game sees results only here.
    void Pump() override {
        for (auto it = inFlight_.begin(); it != inFlight_.end();) {
            std::string body(limits_.maxBodyBytes, '\0');
            int length = 0, problem = kNone;
            const int status = googly_fetch_take(it->id, body.data(), static_cast<int>(body.size()), &length, &problem);
            if (status < 0) {
                ++it;
                continue;
            }
            HttpRequest& r = *it->request;
            r.status = status;
            body.resize(static_cast<size_t>(length));
            r.body = std::move(body);
            r.error = problem != kNone || status < 200 || status >= 300;
            // No answer at all: the network, or a cross-origin refusal.
            r.errorText = problem == kTooLarge   ? limits_.TooLargeText()
                          : problem == kTooSlow  ? limits_.TooSlowText()
                          : problem == kNoAnswer ? "no answer"
                          : r.error              ? "HTTP " + std::to_string(status)
                                                 : "";
            r.done = true;
            it = inFlight_.erase(it);
        }
    }

private:
    struct InFlight {
        int id;
        std::shared_ptr<HttpRequest> request;
    };

    HttpLimits limits_;
    std::vector<InFlight> inFlight_;
};

}  // namespace

std::unique_ptr<HttpClient> MakeFetchHttpClient(HttpLimits limits) {
    return std::make_unique<FetchHttpClient>(limits.Sane());
}

// clang-format off
EM_JS(void, googly_open_url, (const char* url), {
    window.open(UTF8ToString(url), '_blank', 'noopener');
});
// clang-format on

void BrowserWeb::OpenUrl(const std::string& url) { googly_open_url(url.c_str()); }

}  // namespace googly
