#include <emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>
#include <vector>

#include "engine/backends/web/WebServices.h"

namespace googly {

namespace {

class FetchHttpClient : public HttpClient {
public:
    explicit FetchHttpClient(float timeoutSeconds) : timeoutMs_(static_cast<unsigned>(timeoutSeconds * 1000)) {}
    ~FetchHttpClient() override {
        // A request still out is freed by its own callback.
        for (InFlight* f : inFlight_) {
            if (f->finished) delete f;
            else f->owner = nullptr;
        }
    }

    std::shared_ptr<HttpRequest> Get(const std::string& url) override {
        auto request = std::make_shared<HttpRequest>();
        request->url = url;
        auto* f = new InFlight{this, request, {}, false};
        inFlight_.push_back(f);
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strcpy(attr.requestMethod, "GET");
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attr.timeoutMSecs = timeoutMs_;
        attr.userData = f;
        attr.onsuccess = &Finished;
        attr.onerror = &Finished;
        emscripten_fetch(&attr, url.c_str());
        return request;
    }

    // The browser calls back between frames; the game sees results only here.
    void Pump() override {
        for (auto it = inFlight_.begin(); it != inFlight_.end();) {
            InFlight* f = *it;
            if (!f->finished) {
                ++it;
                continue;
            }
            HttpRequest& r = *f->request;
            r.status = f->result.status;
            r.body = std::move(f->result.body);
            r.error = f->result.error;
            r.errorText = f->result.errorText;
            r.done = true;
            delete f;
            it = inFlight_.erase(it);
        }
    }

private:
    struct InFlight {
        FetchHttpClient* owner;
        std::shared_ptr<HttpRequest> request;
        HttpRequest result;
        bool finished;
    };

    static void Finished(emscripten_fetch_t* fetch) {
        auto* f = static_cast<InFlight*>(fetch->userData);
        HttpRequest& r = f->result;
        r.status = fetch->status;
        if (fetch->data && fetch->numBytes > 0) r.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
        if (fetch->status < 200 || fetch->status >= 300) {
            r.error = true;
            // Status 0: no answer at all (network, time-out, or a cross-origin refusal).
            r.errorText = fetch->status == 0 ? "no answer" : "HTTP " + std::to_string(fetch->status);
        }
        emscripten_fetch_close(fetch);
        if (!f->owner) {
            delete f;
            return;
        }
        f->finished = true;
    }

    unsigned timeoutMs_;
    std::vector<InFlight*> inFlight_;
};

}  // namespace

std::unique_ptr<HttpClient> MakeFetchHttpClient(float timeoutSeconds) {
    return std::make_unique<FetchHttpClient>(timeoutSeconds);
}

// clang-format off
EM_JS(void, googly_open_url, (const char* url), {
    window.open(UTF8ToString(url), '_blank', 'noopener');
});
// clang-format on

void BrowserWeb::OpenUrl(const std::string& url) { googly_open_url(url.c_str()); }

}  // namespace googly
