#pragma once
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
