#pragma once
// A small single-threaded HTTP/1.1 server for GET and HEAD. One poll loop
// serves every connection, so a client that sends slowly holds only its own
// connection: each request head and body has a deadline, and a full pool
// makes room by closing the connection that has waited longest for a request.
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace googly::timeserver {

struct Request {
    std::string method;          // GET or HEAD
    std::string path;            // target before any '?', still percent-encoded
    std::string acceptEncoding;  // the Accept-Encoding lines, joined by ", "
};

struct Response {
    int status = 200;
    std::string contentType = "text/plain";
    std::string body;
    std::map<std::string, std::string> headers;
};

struct Limits {
    int maxConnections = 64;
    std::chrono::milliseconds headTime{5000};     // from accept (or the last reply) to a whole request head
    std::chrono::milliseconds bodyTime{5000};     // from the head to the end of its body
    std::chrono::milliseconds writeStall{10000};  // a reader that takes nothing for this long is dropped
    size_t maxHeadBytes = 8192;
    size_t maxBodyBytes = 65536;
};

class HttpServer {
public:
    using Handler = std::function<Response(const Request&)>;
    HttpServer(Limits limits, Handler handler);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds and listens; the port it got (port 0 picks a free one), or -1.
    int Listen(const std::string& address, int port);
    // Serves until the process ends; false if polling fails.
    bool Run();

private:
    struct Connection;
    void Accept();
    bool ShedOldestIdle();  // false when every connection is busy replying
    void Read(Connection& c);
    void Advance(Connection& c);
    void Write(Connection& c);
    void Answer(Connection& c, const Response& r, bool headOnly);
    void Refuse(Connection& c, int status);

    Limits limits_;
    Handler handler_;
    int listenFd_ = -1;
    std::chrono::steady_clock::time_point acceptPausedUntil_;
    std::map<int, std::unique_ptr<Connection>> connections_;
};

// Header names and tokens compare in lower case; values lose the spaces around them.
std::string Lower(std::string s);
std::string Trim(const std::string& s);

// Reason phrase for the status codes the server sends.
const char* StatusText(int status);

}  // namespace googly::timeserver
