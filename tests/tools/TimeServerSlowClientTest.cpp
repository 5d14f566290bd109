// The time service keeps answering while slow or stuck clients hold connections.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/net/HttpClient.h"
#include "game/menus/TimeReply.h"
#include "tests/tools/RawHttp.h"
#include "tests/tools/TimeServerProcess.h"

namespace googly::test {
namespace {

constexpr const char* kHalfHead = "GET /time HTTP/1.1\r\nHost: x\r\n";

// The game's own client, whose time-outs bound how long "answered" may take.
std::shared_ptr<HttpRequest> FetchWithin(const std::string& url, int seconds) {
    auto client = MakeHttpClient({float(seconds), float(seconds), 4096});
    auto r = client->Get(url);
    for (int i = 0; i < 200 * (2 * seconds + 1) && !r->done; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        client->Pump();
    }
    return r;
}

TEST(TimeServerUnderSlowClients, ManyHalfSentRequestsLockNobodyOut) {
    // Heads get a long deadline here, so only the pool's shedding can make room.
    TimeServer server({"--port", "0", "--max-connections", "16", "--head-seconds", "60"});
    ASSERT_GT(server.port, 0) << server.firstLine;
    std::vector<std::unique_ptr<RawConnection>> stuck;
    for (int i = 0; i < 40; ++i) {
        stuck.push_back(std::make_unique<RawConnection>(server.port, 3));
        ASSERT_TRUE(stuck.back()->connected);
        stuck.back()->Send(kHalfHead);
    }
    for (int round = 0; round < 3; ++round) {
        auto r = FetchWithin(server.url, 2);
        ASSERT_TRUE(r->done);
        EXPECT_FALSE(r->error) << r->errorText;
        EXPECT_TRUE(ParseTimeReply(r->body)) << r->body;
    }
    // The ones that waited longest were closed to make room.
    stuck.front()->ReadToClose();
    EXPECT_FALSE(stuck.front()->timedOut);
}

TEST(TimeServerUnderSlowClients, RunningOutOfDescriptorsShedsInsteadOfLockingOut) {
    // The pool would take far more than the process may open.
    TimeServer server({"--port", "0", "--max-connections", "1000", "--head-seconds", "60"}, 32);
    ASSERT_GT(server.port, 0) << server.firstLine;
    std::vector<std::unique_ptr<RawConnection>> stuck;
    for (int i = 0; i < 80; ++i) {
        stuck.push_back(std::make_unique<RawConnection>(server.port, 3));
        stuck.back()->Send(kHalfHead);
    }
    auto r = FetchWithin(server.url, 2);
    ASSERT_TRUE(r->done);
    EXPECT_FALSE(r->error) << r->errorText;
    EXPECT_TRUE(ParseTimeReply(r->body)) << r->body;
}

TEST(TimeServerUnderSlowClients, AHeadSentByteByByteMeetsItsDeadline) {
    TimeServer server({"--port", "0", "--head-seconds", "1"});
    ASSERT_GT(server.port, 0) << server.firstLine;
    RawConnection trickle(server.port, 10);
    const std::string head = "GET /time HTTP/1.1\r\nHost: x\r\nX-Padding: " + std::string(200, 'p') + "\r\n\r\n";
    bool cut = false;
    for (size_t i = 0; i < head.size() && !cut; ++i) {
        cut = !trickle.Send(head.substr(i, 1));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Ten seconds of trickling against one of deadline: the server hung up and sent no time.
    const std::string got = trickle.ReadToClose();
    EXPECT_FALSE(trickle.timedOut);
    EXPECT_EQ(got.find("200 OK"), std::string::npos) << got;
}

TEST(TimeServerUnderSlowClients, OneConnectionCarriesRequestsInTurn) {
    TimeServer server({"--port", "0"});
    ASSERT_GT(server.port, 0) << server.firstLine;
    RawConnection c(server.port);
    ASSERT_TRUE(c.Send("GET /time HTTP/1.1\r\n\r\nGET /time HTTP/1.1\r\n\r\n"));
    EXPECT_TRUE(ParseTimeReply(BodyOf(c.ReadReply())));
    EXPECT_TRUE(ParseTimeReply(BodyOf(c.ReadReply())));
    ASSERT_TRUE(c.Send("GET /time HTTP/1.1\r\nConnection: close\r\n\r\n"));
    EXPECT_TRUE(ParseTimeReply(BodyOf(c.ReadToClose())));
    EXPECT_FALSE(c.timedOut);
}

TEST(TimeServerUnderSlowClients, MalformedOrOversizedRequestsAreRefusedAndClosed) {
    TimeServer server({"--port", "0"});
    ASSERT_GT(server.port, 0) << server.firstLine;
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"GET /time HTTP/1.1\r\nX: " + std::string(20000, 'x') + "\r\n\r\n", "431"},
        {"GET /time HTTP/1.1\r\nContent-Length: 99999999\r\n\r\n", "413"},
        {"GET /time HTTP/1.1\r\nContent-Length: -1\r\n\r\n", "400"},
        {"GET /time HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\n", "400"},
        {"GET /time HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", "501"},
        {"GET time HTTP/1.1\r\n\r\n", "400"},
        {"GET /time SMTP\r\n\r\n", "400"},
        {"NONSENSE\r\n\r\n", "400"},
        {"GET /time HTTP/1.1\r\nno colon here\r\n\r\n", "400"},
        {"DELETE /time HTTP/1.1\r\n\r\n", "405"},
        // Not HTTP/1.1 at all: refused as soon as the first wrong byte is in,
        // not left open until the head's five seconds are over.
        {"GET /time HTTP/1.1\n\n", "400"},
        {"GET /time HTTP/1.1\r\nHost: x\n\r\n", "400"},
        {"\n", "400"},
        {"GET /time HTTP/1.1\r\nX: a\rb\r\n\r\n", "400"},
        {"\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", "400"},  // a TLS hello on the plain port
        {std::string("GET /ti\0me HTTP/1.1", 19), "400"},
        {"GET /time HTTP/1.1\r\nX: \x7f\r\n", "400"},
    };
    for (const auto& [request, status] : cases) {
        RawConnection c(server.port, 2);
        c.Send(request);
        const std::string reply = c.ReadToClose();
        EXPECT_EQ(reply.substr(0, 12), "HTTP/1.1 " + status) << request.substr(0, 60);
        EXPECT_EQ(HeaderOf(reply, "X-Content-Type-Options"), "nosniff") << request.substr(0, 60);
        EXPECT_FALSE(c.timedOut) << request.substr(0, 60);
    }
    // A request whose CRLF comes in two pieces is still a request.
    {
        RawConnection c(server.port, 2);
        c.Send("GET /time HTTP/1.1\r");
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        c.Send("\nConnection: close\r");
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        c.Send("\n\r\n");
        EXPECT_TRUE(ParseTimeReply(BodyOf(c.ReadToClose())));
    }
    // And the service is still there.
    EXPECT_FALSE(FetchWithin(server.url, 2)->error);
}

TEST(TimeServerUnderSlowClients, BadLimitsAreRefused) {
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{{"--max-connections", "0"},
                                                                               {"--max-connections", "many"},
                                                                               {"--head-seconds", "0"},
                                                                               {"--head-seconds", "100000"},
                                                                               {"--site"}}) {
        TimeServer server(args);
        EXPECT_EQ(server.Exit(), 2) << args[0];
    }
}

}  // namespace
}  // namespace googly::test
