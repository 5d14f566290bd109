#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/net/Http.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpFetch.h"

namespace googly {

namespace {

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

class ThreadedHttpClient : public HttpClient {
public:
    ThreadedHttpClient(float connectSeconds, float readSeconds)
        : connect_(connectSeconds), read_(readSeconds) {}
    ~ThreadedHttpClient() override {
        for (auto& t : workers_)
            if (t.joinable()) t.join();
    }

    std::shared_ptr<HttpRequest> Get(const std::string& url) override {
        auto request = std::make_shared<HttpRequest>();
        request->url = url;
        auto result = std::make_shared<HttpRequest>(*request);
        {
            std::lock_guard lock(mutex_);
            inFlight_.push_back({request, result, false});
        }
        workers_.emplace_back([this, result] { Fetch(*result); });
        return request;
    }

    void Pump() override {
        std::lock_guard lock(mutex_);
        for (auto& f : inFlight_) {
            if (!f.finished) continue;
            HttpRequest& r = *f.request;
            r.error = f.result->error;
            r.errorText = f.result->errorText;
            r.status = f.result->status;
            r.body = f.result->body;
            r.done = true;
        }
        std::erase_if(inFlight_, [](const InFlight& f) { return f.finished; });
    }

    void AwaitReplies() override {
        // The worker's own time-outs end every request; the margin only guards against a stuck one.
        const auto bound = std::chrono::duration<float>(connect_ + read_ + 1.0f);
        std::unique_lock lock(mutex_);
        replied_.wait_for(lock, bound, [this] {
            return std::all_of(inFlight_.begin(), inFlight_.end(), [](const InFlight& f) { return f.finished; });
        });
    }

private:
    struct InFlight {
        std::shared_ptr<HttpRequest> request;  // the main thread's copy
        std::shared_ptr<HttpRequest> result;   // the worker's copy
        bool finished;
    };

    void Fetch(HttpRequest& r) {
        Url url;
        if (!ParseUrl(r.url, url)) {
            r.error = true;
            r.errorText = "not an http or https address";
        } else {
            FetchOverHttp(url.origin, url.path, connect_, read_, r);
        }
        {
            std::lock_guard lock(mutex_);
            for (auto& f : inFlight_)
                if (f.result.get() == &r) f.finished = true;
        }
        replied_.notify_all();
    }

    float connect_, read_;
    std::mutex mutex_;
    std::condition_variable replied_;
    std::vector<InFlight> inFlight_;
    std::vector<std::thread> workers_;
};

}  // namespace

std::unique_ptr<HttpClient> MakeHttpClient(float connectSeconds, float readSeconds) {
    return std::make_unique<ThreadedHttpClient>(connectSeconds, readSeconds);
}

}  // namespace googly
