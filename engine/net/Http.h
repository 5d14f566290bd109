#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace googly {

// One HTTP GET. `done` turns true on the main thread, when the client is pumped.
struct HttpRequest {
    std::string url;
    bool done = false;
    bool error = false;
    std::string errorText;
    int status = 0;
    std::string body;
};

// What bounds one GET: the time-outs for connecting and for each wait on the
// reply, a deadline for the whole request at their sum, and the body's size.
struct HttpLimits {
    float connectSeconds = 5;
    float readSeconds = 5;
    size_t maxBodyBytes = 0;
    float deadlineSeconds() const { return connectSeconds + readSeconds; }
    // Time-outs come from settings: each is held to 0.1 to 60 seconds, and
    // anything not a number of seconds at all is taken as 5.
    HttpLimits Sane() const {
        auto sane = [](float s) { return std::isfinite(s) ? std::clamp(s, 0.1f, 60.0f) : 5.0f; };
        return {sane(connectSeconds), sane(readSeconds), maxBodyBytes};
    }
    // What a request that broke a limit reports.
    std::string TooLargeText() const { return "the reply is larger than " + std::to_string(maxBodyBytes) + " bytes"; }
    std::string TooSlowText() const {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%g", deadlineSeconds());
        return std::string("no whole reply within ") + seconds + " seconds";
    }
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    // Starts a GET; a routine can co_await the result.
    virtual std::shared_ptr<HttpRequest> Get(const std::string& url) = 0;
    // Main thread: hands finished requests back.
    virtual void Pump() = 0;
    // Blocks until every request in flight has its reply, each bounded by its
    // own time-outs; clients whose replies come with the next Pump return at once.
    virtual void AwaitReplies() {}
};

// Opens web pages in the system browser.
class Web {
public:
    virtual ~Web() = default;
    virtual void OpenUrl(const std::string& url) = 0;
};

// Records pages instead of opening them: headless runs and tests.
class RecordingWeb : public Web {
public:
    void OpenUrl(const std::string& url) override { opened.push_back(url); }
    std::vector<std::string> opened;
};

}  // namespace googly
