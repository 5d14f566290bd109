// googly-timeserver as a real process on a free port, and the daily reward
// played against it and against a server that answers badly.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

#include "engine/net/HttpClient.h"
#include "engine/store/PreferenceStore.h"
#include "game/menus/TimeReply.h"
#include "tests/menus/MenuGame.h"
#include "tests/support/GooglyProcess.h"
#include "tests/tools/TimeServerProcess.h"

namespace googly::test {
namespace {

namespace fs = std::filesystem;

// A clock file the server reads at every request.
class FakeClock {
public:
    // Only picks a name, unique by process id and a running counter; the file does not exist until
    // the first Set.
    FakeClock() {
        path = (fs::temp_directory_path() /
                ("googly-clock-" + std::to_string(getpid()) + "-" + std::to_string(counter_++)))
                   .string();
    }
    ~FakeClock() { fs::remove(path); }
    // Replaces the old text and closes the file within the statement, so a request made afterwards
    // reads the new time.
    void Set(const std::string& text) { std::ofstream(path) << text << "\n"; }
    std::string path;

private:
    static inline int counter_ = 0;
};

// Counts the GETs that have come back, so a test knows a check has its answer.
class CountingHttp : public HttpClient {
public:
    explicit CountingHttp(std::unique_ptr<HttpClient> inner) : inner_(std::move(inner)) {}
    // Keeps a share in each request, so its `done` flag can still be read after the menu has
    // dropped its own.
    std::shared_ptr<HttpRequest> Get(const std::string& url) override {
        auto r = inner_->Get(url);
        requests_.push_back(r);
        return r;
    }
    void Pump() override { inner_->Pump(); }
    int answered() const {
        int n = 0;
        // Adds 1 for each finished request. A failed one counts as well, which lets a test wait
        // for a time-out just as for a reply.
        for (auto& r : requests_) n += r->done;
        return n;
    }
    // The list is not emptied between menu starts, so both counts run over the object's whole
    // life.
    int asked() const { return static_cast<int>(requests_.size()); }

private:
    std::unique_ptr<HttpClient> inner_;
    std::vector<std::shared_ptr<HttpRequest>> requests_;
};

std::shared_ptr<HttpRequest> Fetch(const std::string& url) {
    // Two seconds for each time-out and at most 4096 bytes of reply. The loop below lasts about
    // five seconds (1000 times 5 ms), longer than both time-outs together, so a dead server shows
    // up as an error and not as an unfinished request.
    auto client = MakeHttpClient({2, 2, 4096});
    auto r = client->Get(url);
    for (int i = 0; i < 1000 && !r->done; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        client->Pump();
    }
    return r;
}

TEST(TimeServer, AnswersTheClockAsYearMonthDaySlashTime) {
    TimeServer server({"--port", "0"});
    ASSERT_GT(server.port, 0) << server.firstLine;
    EXPECT_EQ(server.host, "127.0.0.1");
    auto r = Fetch(server.url);
    ASSERT_TRUE(r->done);
    ASSERT_FALSE(r->error) << r->errorText;
    // The pattern checks only the digits and would let 99:99:99 through, so the reply also has to
    // pass the game's own parser.
    EXPECT_TRUE(std::regex_match(r->body, std::regex(R"(\d{4}-\d{2}-\d{2}/\d{2}:\d{2}:\d{2})"))) << r->body;
    EXPECT_TRUE(ParseTimeReply(r->body));

    auto other = Fetch("http://127.0.0.1:" + std::to_string(server.port) + "/elsewhere");
    EXPECT_TRUE(other->error);
    EXPECT_EQ(other->status, 404);
}

TEST(TimeServer, AFakeClockFileIsReadAtEveryRequest) {
    // Declared before the server, so it is destroyed after it and the file stays in place while
    // the server runs.
    FakeClock clock;
    TimeServer server({"--port", "0", "--path", "/now", "--fake-clock", clock.path});
    ASSERT_GT(server.port, 0) << server.firstLine;
    clock.Set("2026-02-28 23:59:59");
    // The file has a space between date and time; the reply puts a slash there.
    EXPECT_EQ(Fetch(server.url)->body, "2026-02-28/23:59:59");
    clock.Set("2027-01-01 00:00:00");
    EXPECT_EQ(Fetch(server.url)->body, "2027-01-01/00:00:00");
    // An unreadable clock file falls back to the real clock, still well formed.
    clock.Set("soon");
    EXPECT_TRUE(ParseTimeReply(Fetch(server.url)->body));
}

TEST(TimeServer, RefusesBadArguments) {
    // A port above 65535, one that is no number, one left out, a path without its leading slash,
    // and an unknown option.
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
             {"--port", "70000"}, {"--port", "x"}, {"--port"}, {"--path", "time"}, {"--frobnicate"}}) {
        TimeServer server(args);
        EXPECT_EQ(server.Exit(), 2) << args[0];
    }
}

// The shipped menu with the real HTTP client, pointed at `url`.
struct RealMenu {
    explicit RealMenu(const std::string& url, SettingList extra = {}) {
        auto counting = std::make_unique<CountingHttp>(MakeHttpClient({1, 1, kMaxTimeReplyBytes}));
        // Taken before the client is moved into the game, which owns it from then on; the pointer
        // is good only as long as `game` lives.
        http = counting.get();
        extra.push_back({"time.url", url});
        game = std::make_unique<MenuGame>(extra, std::move(counting));
    }
    // A menu start, run until every GET it made has come back.
    void Visit() {
        game->Open("MainMenu");
        // Without the check for more than zero, 0 answered of 0 asked would end the wait before
        // the menu had made its first request.
        ASSERT_TRUE(game->FramesUntil([&] { return http->asked() > 0 && http->answered() == http->asked(); }));
        // The reply is in, but the menu still needs frames to act on it and update its labels.
        game->Frames(3);
    }
    std::unique_ptr<MenuGame> game;
    CountingHttp* http = nullptr;
};

TEST(DailyRewardOnTheRealService, CooldownOfEightHoursAgainstTheServersClock) {
    FakeClock clock;
    TimeServer server({"--port", "0", "--fake-clock", clock.path});
    ASSERT_GT(server.port, 0) << server.firstLine;
    RealMenu menu(server.url);
    MenuGame& game = *menu.game;

    clock.Set("2026-12-22 14:00:00");
    menu.Visit();
    EXPECT_EQ(game.Text("TimeLabel"), "CLAIM REWARD");
    game.Run("tap DailyRewardButton; wait 0.5; tap RewardDay1");
    // The stamp needs a reply from the service, so the test waits for the label before it looks at
    // the store.
    ASSERT_TRUE(game.FramesUntil([&] { return game.Text("TimeLabel") == "NOT READY"; }));
    EXPECT_EQ(game.store().GetString("_timer"), "14:00:00");
    // The date is stored as one number: 2026 * 10000 + 12 * 100 + 22.
    EXPECT_EQ(game.store().GetInt("_date", 0), 20261222);
    EXPECT_EQ(game.store().GetInt("SolKeyNo", 0), 4);

    // Claimed at 14:00:00, the next reward is due at 22:00:00. This is one second short of it, and
    // the step below lands exactly on it, which must already count as ready.
    clock.Set("2026-12-22 21:59:59");
    menu.Visit();
    EXPECT_EQ(game.Text("TimeLabel"), "NOT READY");
    EXPECT_FALSE(game.ButtonOf("RewardDay2")->interactable);

    clock.Set("2026-12-22 22:00:00");
    menu.Visit();
    EXPECT_EQ(game.Text("TimeLabel"), "CLAIM REWARD");
    EXPECT_TRUE(game.ButtonOf("RewardDay2")->interactable);
}

TEST(DailyRewardOnTheRealService, ANewDayOpensTheRewardWhateverTheCooldown) {
    FakeClock clock;
    TimeServer server({"--port", "0", "--fake-clock", clock.path});
    ASSERT_GT(server.port, 0) << server.firstLine;
    RealMenu menu(server.url);
    MenuGame& game = *menu.game;
    clock.Set("2026-12-31 23:00:00");
    menu.Visit();
    game.Run("tap DailyRewardButton; wait 0.5; tap RewardDay1");
    ASSERT_TRUE(game.FramesUntil([&] { return game.Text("TimeLabel") == "NOT READY"; }));
    EXPECT_EQ(game.store().GetInt("_date", 0), 20261231);

    // Only 1 hour and 10 seconds after the claim, and a smaller time of day than the stamp's
    // 23:00:00; the changed date alone has to open the reward.
    clock.Set("2027-01-01 00:00:10");
    menu.Visit();
    EXPECT_EQ(game.Text("TimeLabel"), "CLAIM REWARD");
    EXPECT_TRUE(game.ButtonOf("RewardDay2")->interactable);
}

TEST(DailyRewardOnTheRealService, AnUnreachableServiceLeavesEverythingAsItWas) {
    int port;
    {
        TimeServer gone({"--port", "0"});
        port = gone.port;
    }  // stopped: nothing listens there now
    ASSERT_GT(port, 0);
    RealMenu menu("http://127.0.0.1:" + std::to_string(port) + "/time");
    MenuGame& game = *menu.game;
    // The state of a claim still waiting for its stamp, so a reply wrongly accepted would show up
    // as a change.
    game.store().SetString("_timer", "Standby");
    game.store().SetInt("GetRewardNo", 3);
    // A copy of the whole store, so a stray write to any key is noticed and not just one to the
    // keys set here.
    const auto before = game.store().All();
    menu.Visit();
    EXPECT_EQ(game.Text("TimeLabel"), "Checking the time");
    EXPECT_EQ(game.store().All(), before);
}

// Answers every connection with one fixed HTTP response, or never answers.
class BadServer {
public:
    BadServer(std::string response, bool silent = false, std::chrono::milliseconds delay = {})
        : response_(std::move(response)), silent_(silent), delay_(delay) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        // EXPECT and not ASSERT, because ASSERT returns from the function and cannot be used in a
        // constructor.
        EXPECT_EQ(bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a), 0) << "no local port to listen on";
        listen(fd_, 8);
        socklen_t len = sizeof a;
        // Port 0 made the system choose; this reads back which port it was, for url().
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
        // Started last, when the socket is listening and the port is known. A client that connects
        // before the first accept waits in the socket's queue.
        thread_ = std::thread([this] { Serve(); });
    }
    ~BadServer() {
        stop_ = true;
        // Wakes the thread if it is blocked in accept, which then fails and ends Serve; otherwise
        // the join would wait forever.
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        thread_.join();
        // The thread fills this list without a lock, so it may be read only after the join.
        for (int c : held_) close(c);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port) + "/time"; }
    int port = 0;

private:
    void Serve() {
        while (!stop_) {
            int c = accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            // The request is read and ignored. Closing a socket with unread data can reset the
            // connection, and the client might then lose the response.
            char buf[2048];
            (void)!recv(c, buf, sizeof buf, 0);
            if (silent_) {
                // Kept open, so the client sees neither data nor a hang-up and only its own
                // time-out can end the wait.
                held_.push_back(c);
                continue;
            }
            // Connections are served one at a time, so the delay also holds up those queued
            // behind. MSG_NOSIGNAL below keeps a client that has already left from killing the
            // test with SIGPIPE.
            std::this_thread::sleep_for(delay_);
            (void)!send(c, response_.data(), response_.size(), MSG_NOSIGNAL);
            close(c);
        }
    }
    std::string response_;
    bool silent_;
    std::chrono::milliseconds delay_;
    int fd_ = -1;
    std::atomic<bool> stop_{false};
    std::vector<int> held_;
    std::thread thread_;
};

// The reason phrase is a mere "X", and the length always matches the body, so what is bad about a
// reply is its status or its text and not its framing.
std::string Http(int status, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) +
           " X\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

TEST(DailyRewardOnTheRealService, ABadlyAnsweringServerStampsNothingAndPaysNothing) {
    // The 500 and 302 replies carry a well-formed time, so the status alone must rule them out;
    // 25:61:00 has the right shape but no valid hour or minute.
    const std::vector<std::pair<std::string, bool>> servers = {
        {Http(200, "garbage"), false},
        {Http(200, "2026-12-22"), false},
        {Http(200, "2026-12/14:00:00"), false},
        {Http(200, "2026-12-22/25:61:00"), false},
        {Http(200, std::string(200000, '7')), false},
        {Http(500, "2026-12-22/14:00:00"), false},
        {Http(302, "2026-12-22/14:00:00"), false},
        {"not http at all\r\n\r\n", false},
        {"", true},  // accepts and never answers: the read time-out ends it
    };
    for (const auto& [response, silent] : servers) {
        BadServer bad(response, silent);
        RealMenu menu(bad.url());
        MenuGame& game = *menu.game;
        game.store().SetString("_timer", "Standby");
        game.store().SetInt("GetRewardNo", 1);
        game.store().SetInt("SolKeyNo", 2);
        const auto before = game.store().All();
        menu.Visit();
        // Cut to 40 characters, or the 200000-byte body would flood the failure message.
        EXPECT_EQ(game.Text("TimeLabel"), "Checking the time") << response.substr(0, 40);
        EXPECT_EQ(game.store().All(), before) << response.substr(0, 40);
        EXPECT_EQ(game.Text("SolHintText"), "2");
    }
}

// The claim played from the command line, as a player would: the headless
// frames wait for the service's reply, so `wait` covers it.
GooglyResult ClaimHeadless(const std::string& url, const TempDir& data) {
    // The stream closes at the end of the statement, so the input file is complete before the game
    // starts.
    std::ofstream(data / "claim.json") << R"(["tap DailyRewardButton", "wait 1", "tap RewardDay1", "wait 3"])";
    return RunGoogly("--headless --scene MainMenu --print-state --input " + data / "claim.json" +
                     " --set time.url=" + url + " --data-dir " + data.str());
}

TEST(DailyRewardOnTheRealService, AHeadlessClaimIsStampedWithTheServicesTime) {
    FakeClock clock;
    clock.Set("2026-12-22 14:00:00");
    TimeServer server({"--port", "0", "--fake-clock", clock.path});
    ASSERT_GT(server.port, 0) << server.firstLine;
    TempDir data;
    GooglyResult r = ClaimHeadless(server.url, data);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const Json prefs = r.State()["prefs"];
    EXPECT_EQ(prefs["_timer"], "14:00:00") << r.out;
    EXPECT_EQ(prefs["_date"], 20261222);
    EXPECT_EQ(prefs["SolKeyNo"], 4);
    EXPECT_EQ(prefs["GetRewardNo"], 1);
}

// Far slower than the run's simulated seconds: the frames wait for it all the same.
TEST(DailyRewardOnTheRealService, AHeadlessClaimWaitsForASlowReply) {
    // A correct reply after 600 milliseconds, within the real time the game is willing to wait.
    BadServer slow(Http(200, "2026-12-22/14:00:00"), false, std::chrono::milliseconds(600));
    TempDir data;
    GooglyResult r = ClaimHeadless(slow.url(), data);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(r.State()["prefs"]["_timer"], "14:00:00") << r.out;
}

TEST(DailyRewardOnTheRealService, AHostileReplyToAHeadlessClaimStampsNothing) {
    // Begins with a valid time, so a parser that stopped after the seconds would accept it; the
    // text behind must spoil the whole reply.
    BadServer bad(Http(200, "2026-12-22/14:00:00; DROP TABLE prefs"));
    TempDir data;
    GooglyResult r = ClaimHeadless(bad.url(), data);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const Json prefs = r.State()["prefs"];
    // The claim itself is made; the stamp waits for a reply worth the name.
    EXPECT_EQ(prefs["_timer"], "Standby") << r.out;
    // The key must be missing altogether, not present with a zero.
    EXPECT_FALSE(prefs.contains("_date"));
    EXPECT_EQ(prefs["SolKeyNo"], 4);
}

}  // namespace
}  // namespace googly::test
