// The HTTP client against services that misbehave: one that accepts and then
// says nothing, and ones that send too much or too slowly.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

#include "engine/net/HttpClient.h"

namespace googly {
namespace {

// Listens on a free local port; the kernel completes connections nobody reads.
class SilentService {
public:
    SilentService() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a), 0) << "no local port to listen on";
        listen(fd_, 16);
        socklen_t len = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        url = "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/time";
    }
    ~SilentService() { close(fd_); }
    int fd() const { return fd_; }
    std::string url;

private:
    int fd_;
};

// Answers each connection, one at a time, by `reply` on its own thread; a reply
// that would go on for ever stops when the service is dropped.
class MisbehavingService {
public:
    using Reply = std::function<void(int fd, const std::atomic<bool>& stopping)>;
    explicit MisbehavingService(Reply reply) : reply_(std::move(reply)) {
        thread_ = std::thread([this] {
            while (!stopping_) {
                pollfd p{fd(), POLLIN, 0};
                if (poll(&p, 1, 50) != 1) continue;
                const int client = accept(fd(), nullptr, nullptr);
                if (client < 0) continue;
                reply_(client, stopping_);
                close(client);
            }
        });
    }
    ~MisbehavingService() {
        stopping_ = true;
        thread_.join();
    }
    const std::string& url() const { return listener_.url; }

private:
    int fd() const { return listener_.fd(); }
    SilentService listener_;
    Reply reply_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

bool Send(int fd, const std::string& s) { return send(fd, s.data(), s.size(), MSG_NOSIGNAL) == ssize_t(s.size()); }

// Sends `head`, then `bytes` one by one every `gap` while the client listens.
MisbehavingService::Reply Trickle(const std::string& head, char byte, std::chrono::milliseconds gap) {
    return [=](int fd, const std::atomic<bool>& stopping) {
        if (!Send(fd, head)) return;
        while (!stopping && Send(fd, std::string(1, byte))) std::this_thread::sleep_for(gap);
    };
}

MisbehavingService::Reply Flood(const std::string& head, size_t bytes) {
    return [=](int fd, const std::atomic<bool>&) {
        if (Send(fd, head)) Send(fd, std::string(bytes, 'x'));
    };
}

// A reply larger than the cap, or slower than the deadline, ends the request
// with an error that says which, however the service keeps sending.
TEST(HttpClient, AReplyTooLargeOrTooSlowEndsWithinItsLimits) {
    using namespace std::chrono_literals;
    const struct {
        const char* what;
        MisbehavingService::Reply reply;
        const char* error;
    } cases[] = {
        {"a length over the cap", Flood("HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n", 1000000),
         "larger than 128 bytes"},
        {"a length beyond any number", Flood("HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999999\r\n\r\n", 10),
         "larger than"},
        {"no length and a body past the cap", Flood("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n", 1000000),
         "larger than 128 bytes"},
        {"a body past the cap, a byte at a time", Trickle("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n", 'x', 1ms),
         "larger than 128 bytes"},
        {"a body a byte every 100 ms", Trickle("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n", 'x', 100ms),
         "no whole reply within 1 seconds"},
        {"a head a byte every 100 ms", Trickle("HTTP/1.1 200 OK\r\nX-Slow: ", 'x', 100ms),
         "no whole reply within 1 seconds"},
    };
    for (const auto& c : cases) {
        MisbehavingService service(c.reply);
        auto client = MakeHttpClient({0.5f, 0.5f, 128});
        auto request = client->Get(service.url());
        // Ten times the deadline: without one, the trickles would run until the service is dropped.
        for (int i = 0; i < 1000 && !request->done; ++i) {
            std::this_thread::sleep_for(10ms);
            client->Pump();
        }
        ASSERT_TRUE(request->done) << c.what;
        EXPECT_TRUE(request->error) << c.what;
        EXPECT_NE(request->errorText.find(c.error), std::string::npos) << c.what << ": " << request->errorText;
        EXPECT_LE(request->body.size(), 128u) << c.what;
    }
}

TEST(HttpClient, AReplyWithinTheCapIsRead) {
    MisbehavingService service(Flood("HTTP/1.1 200 OK\r\nContent-Length: 128\r\n\r\n", 128));
    auto client = MakeHttpClient({0.5f, 0.5f, 128});
    auto request = client->Get(service.url());
    client->AwaitReplies();
    client->Pump();
    ASSERT_TRUE(request->done);
    EXPECT_FALSE(request->error) << request->errorText;
    EXPECT_EQ(request->body, std::string(128, 'x'));
}

TEST(HttpClient, TimeOutsThatAreNotSaneAreHeldToARange) {
    SilentService service;
    for (float bad : {-1.0f, 0.0f, NAN}) {
        auto client = MakeHttpClient({bad, -5, 128});
        auto request = client->Get(service.url);
        for (int i = 0; i < 1000 && !request->done; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            client->Pump();
        }
        EXPECT_TRUE(request->done) << bad;
        EXPECT_TRUE(request->error) << bad;
    }
}

TEST(HttpClient, DroppingTheClientDoesNotWaitForASilentService) {
    SilentService service;
    auto client = MakeHttpClient({60, 60, 128});
    auto request = client->Get(service.url);
    const auto start = std::chrono::steady_clock::now();
    client.reset();
    // Far below the minute the request would wait for its answer.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_FALSE(request->done);
}

}  // namespace
}  // namespace googly
