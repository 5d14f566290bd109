// The HTTP client against a service that accepts and then says nothing.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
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
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(fd_, 16);
        socklen_t len = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        url = "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/time";
    }
    ~SilentService() { close(fd_); }
    std::string url;

private:
    int fd_;
};

TEST(HttpClient, TimeOutsThatAreNotSaneAreHeldToARange) {
    SilentService service;
    for (float bad : {-1.0f, 0.0f, NAN}) {
        auto client = MakeHttpClient(bad, -5);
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
    auto client = MakeHttpClient(60, 60);
    auto request = client->Get(service.url);
    const auto start = std::chrono::steady_clock::now();
    client.reset();
    // Far below the minute the request would wait for its answer.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_FALSE(request->done);
}

}  // namespace
}  // namespace googly
