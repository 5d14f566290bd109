#include "engine/net/HttpFetch.h"

#include <httplib.h>

#include <charconv>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace googly {

namespace {

std::chrono::milliseconds Millis(float seconds) { return std::chrono::milliseconds(static_cast<int>(seconds * 1000)); }

// A Content-Length the body may not have: refused before a byte of it is read.
bool Announces(const httplib::Response& head, size_t maxBytes) {
    const std::string length = head.get_header_value("Content-Length");
    if (length.empty()) return false;
    unsigned long long n = 0;
    const auto [end, ec] = std::from_chars(length.data(), length.data() + length.size(), n);
    return ec == std::errc::result_out_of_range || (ec == std::errc{} && n > maxBytes);
}

}  // namespace

void FetchOverHttp(const std::string& origin, const std::string& path, const HttpLimits& limits, HttpRequest& r) {
    httplib::Client client(origin);
    client.set_connection_timeout(Millis(limits.connectSeconds));
    client.set_read_timeout(Millis(limits.readSeconds));
    client.set_follow_location(false);

    // The time-outs bound each wait, so a service sending a byte at a time could
    // hold a request for ever; a watchdog ends it at the deadline. A stop that
    // comes before the socket exists does nothing, so it is repeated until the
    // request gives up.
    std::mutex mutex;
    std::condition_variable ended;
    bool finished = false, late = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        auto next = std::chrono::steady_clock::now() + Millis(limits.deadlineSeconds());
        while (!ended.wait_until(lock, next, [&] { return finished; })) {
            late = true;
            client.stop();
            next = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
        }
    });

    std::string body;
    bool tooLarge = false;
    auto res = client.Get(
        path,
        [&](const httplib::Response& head) {
            tooLarge = Announces(head, limits.maxBodyBytes);
            return !tooLarge;
        },
        [&](const char* data, size_t n) {
            tooLarge = n > limits.maxBodyBytes - body.size();
            if (!tooLarge) body.append(data, n);
            return !tooLarge;
        });
    {
        std::lock_guard lock(mutex);
        finished = true;
    }
    ended.notify_all();
    watchdog.join();

    if (tooLarge || late || !res) {
        r.error = true;
        r.errorText = tooLarge ? limits.TooLargeText() : late ? limits.TooSlowText() : httplib::to_string(res.error());
        return;
    }
    r.status = res->status;
    r.body = std::move(body);
    if (res->status < 200 || res->status >= 300) {
        r.error = true;
        r.errorText = "HTTP " + std::to_string(res->status);
    }
}

}  // namespace googly
