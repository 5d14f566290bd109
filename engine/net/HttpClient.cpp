#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/net/Http.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpFetch.h"

namespace googly {

namespace {

std::atomic<bool> workersStarted{false};

struct Url {
    std::string origin;  // scheme://host:port
    std::string path;
};

// Only plain web addresses: http or https, a host, an optional port and path.
bool ParseUrl(const std::string& url, Url& out) {
    auto scheme = url.find("://");
    if (scheme == std::string::npos) return false;
    std::string s = url.substr(0, scheme);
    if (s != "http" && s != "https") return false;
    auto slash = url.find('/', scheme + 3);
    out.origin = url.substr(0, slash);
    out.path = slash == std::string::npos ? "/" : url.substr(slash);
    return out.origin.size() > scheme + 3;
}

// What the client and its workers share; a worker keeps it alive after the
// client is gone, so quitting never waits for a silent service.
struct Shared {
    std::mutex mutex;
    std::condition_variable replied;
    int running = 0;
    std::vector<std::pair<std::shared_ptr<HttpRequest>, std::shared_ptr<HttpRequest>>> finished;  // ours, the worker's
};

void Fetch(HttpRequest& r, const HttpLimits& limits) {
    Url url;
    if (!ParseUrl(r.url, url)) {
        r.error = true;
        r.errorText = "not an http or https address";
        return;
    }
    FetchOverHttp(url.origin, url.path, limits, r);
}

class ThreadedHttpClient : public HttpClient {
public:
    explicit ThreadedHttpClient(HttpLimits limits) : limits_(limits) {}

    std::shared_ptr<HttpRequest> Get(const std::string& url) override {
        auto request = std::make_shared<HttpRequest>();
        request->url = url;
        auto result = std::make_shared<HttpRequest>(*request);
        {
            std::lock_guard lock(shared_->mutex);
            ++shared_->running;
        }
        workersStarted = true;
        std::thread([shared = shared_, request, result, limits = limits_] {
            Fetch(*result, limits);
            {
                std::lock_guard lock(shared->mutex);
                shared->finished.emplace_back(request, result);
                --shared->running;
            }
            shared->replied.notify_all();
        }).detach();
        return request;
    }

    void Pump() override {
        std::lock_guard lock(shared_->mutex);
        for (auto& [r, result] : shared_->finished) {
            r->error = result->error;
            r->errorText = result->errorText;
            r->status = result->status;
            r->body = result->body;
            r->done = true;
        }
        shared_->finished.clear();
    }

    void AwaitReplies() override {
        // The worker's own deadline ends every request; the margin only guards against a stuck one.
        const auto bound = std::chrono::duration<float>(limits_.deadlineSeconds() + 1.0f);
        std::unique_lock lock(shared_->mutex);
        shared_->replied.wait_for(lock, bound, [this] { return shared_->running == 0; });
    }

private:
    HttpLimits limits_;
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

}  // namespace

bool HttpWorkersStarted() { return workersStarted; }

std::unique_ptr<HttpClient> MakeHttpClient(HttpLimits limits) {
    return std::make_unique<ThreadedHttpClient>(limits.Sane());
}

}  // namespace googly
