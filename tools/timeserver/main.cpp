// googly-timeserver: answers a GET with the date and time of day as plain
// text, "YYYY-MM-DD/HH:MM:SS", the reply the daily reward reads. The clock is
// this machine's, in its local time zone unless --utc is given. With --site it
// also serves the built web game, so the game and its clock share one origin.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "tools/timeserver/HttpServer.h"
#include "tools/timeserver/SiteFiles.h"

namespace timeserver = googly::timeserver;

namespace {

// Settings for one run; each default stands unless its flag is given. An empty fakeClock means the
// real clock, and an empty site means no files are served.
struct Options {
    std::string bind = "127.0.0.1";
    int port = 8421;
    std::string path = "/time";
    bool utc = false;
    std::string fakeClock;
    std::string site;
    timeserver::Limits limits;
};

// Takes the stream as a parameter because --help prints to standard output and exits 0, while main
// prints the same text to standard error after a bad argument.
void Usage(std::ostream& out) {
    out << "usage: googly-timeserver [--bind ADDR] [--port N] [--path /time] [--utc] [--site DIR]\n"
           "                         [--max-connections N] [--head-seconds S] [--fake-clock FILE]\n"
           "  --bind ADDR        address to listen on (default 127.0.0.1)\n"
           "  --port N           port to listen on (default 8421; 0 picks a free one)\n"
           "  --path P           path that answers (default /time)\n"
           "  --utc              answer in UTC instead of the local time zone\n"
           "  --site DIR         also serve the built web game from DIR (e.g. build/web/site)\n"
           "  --max-connections N  connections held at once (default 64); a new one closes\n"
           "                     the one that has waited longest for a request\n"
           "  --head-seconds S   time a client has to send a whole request (default 5)\n"
           "  --fake-clock FILE  for tests: answer the time written in FILE (\"YYYY-MM-DD HH:MM:SS\"),\n"
           "                     read at every request; the real clock while FILE is missing\n"
           "Prints \"listening on http://ADDR:PORT/PATH\" once it accepts requests.\n";
}

// A whole number in [low, high].
bool ParseCount(const std::string& s, int low, int high, int& out) {
    // Allowing digits only refuses signs and spaces, and six digits at most reach 999999, which
    // fits an int, so std::stoi cannot throw.
    if (s.empty() || s.size() > 6 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    const int n = std::stoi(s);
    if (n < low || n > high) return false;
    // Written only on success, so a refused value leaves the caller's default as it was.
    out = n;
    return true;
}

// Prints the reason itself and returns nullopt on a bad argument; main then adds the usage text. A
// flag given twice keeps its last value.
std::optional<Options> ParseArgs(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Captures i by reference, so taking a value also moves the loop past it. The value is not
        // inspected: "--bind --utc" binds to "--utc" and leaves utc false.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        if (a == "--help" || a == "-h") {
            Usage(std::cout);
            std::exit(0);
        } else if (a == "--utc") {
            o.utc = true;
        } else if (a == "--bind" || a == "--port" || a == "--path" || a == "--fake-clock" || a == "--site" ||
                   a == "--max-connections" || a == "--head-seconds") {
            auto v = value();
            if (!v) {
                std::cerr << "googly-timeserver: " << a << " needs a value\n";
                return std::nullopt;
            }
            // The last branch of this chain takes whatever is left as --port. A new flag added to
            // the condition above needs its own branch here, or its value would be parsed as a
            // port.
            if (a == "--bind") o.bind = *v;
            else if (a == "--path") o.path = *v;
            else if (a == "--fake-clock") o.fakeClock = *v;
            else if (a == "--site") o.site = *v;
            else if (a == "--max-connections") {
                if (!ParseCount(*v, 1, 10000, o.limits.maxConnections)) {
                    std::cerr << "googly-timeserver: --max-connections takes 1 to 10000, not '" << *v << "'\n";
                    return std::nullopt;
                }
            } else if (a == "--head-seconds") {
                int seconds = 0;
                if (!ParseCount(*v, 1, 600, seconds)) {
                    std::cerr << "googly-timeserver: --head-seconds takes 1 to 600, not '" << *v << "'\n";
                    return std::nullopt;
                }
                // One flag sets both limits: "--head-seconds 10" gives ten seconds to each of
                // headTime and bodyTime.
                o.limits.headTime = o.limits.bodyTime = std::chrono::seconds(seconds);
            } else if (!ParseCount(*v, 0, 65535, o.port)) {
                std::cerr << "googly-timeserver: bad port '" << *v << "'\n";
                return std::nullopt;
            }
        } else {
            std::cerr << "googly-timeserver: unknown argument '" << a << "'\n";
            return std::nullopt;
        }
    }
    // Checked after the loop, so a default path and a given one pass the same test. The slash also
    // joins the path to the port in the printed address.
    if (o.path.empty() || o.path[0] != '/') {
        std::cerr << "googly-timeserver: the path starts with '/'\n";
        return std::nullopt;
    }
    // Checked at startup, so a mistyped directory ends the program before it listens.
    if (!o.site.empty() && !std::filesystem::is_regular_file(std::filesystem::path(o.site) / "index.html")) {
        std::cerr << "googly-timeserver: --site " << o.site << ": no index.html there\n";
        return std::nullopt;
    }
    return o;
}

// Four-digit year, two-digit month and day, so the joined date grows day by day.
std::string Format(const std::tm& t) {
    char buf[64];
    // std::tm counts years from 1900 and months from 0, so tm_year 126 and tm_mon 0 print as
    // 2026-01.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d/%02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec);
    return buf;
}

// "YYYY-MM-DD HH:MM:SS" (a "/" in place of the space is fine too).
std::optional<std::tm> ReadFakeClock(const std::string& file) {
    // Opened afresh on each call, so a test can change the time between requests.
    std::ifstream in(file);
    if (!in) return std::nullopt;
    std::string text;
    std::getline(in, text);
    std::tm t{};
    char sep = 0;
    std::istringstream ss(text);
    int y, mo, d, h, mi, s;
    char d1, d2, c1, c2;
    if (!(ss >> y >> d1 >> mo >> d2 >> d) || d1 != '-' || d2 != '-') return std::nullopt;
    // get() does not skip whitespace as >> does, so it can see the space. If the line ends after
    // the day, sep stays 0 and the text is refused.
    ss.get(sep);
    if (sep != ' ' && sep != '/') return std::nullopt;
    if (!(ss >> h >> c1 >> mi >> c2 >> s) || c1 != ':' || c2 != ':') return std::nullopt;
    // Fields are checked one by one, not against each other: 2026-02-31 passes and is answered as
    // written. Four-digit years keep the reply's width fixed.
    if (y < 1000 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 ||
        s > 59)
        return std::nullopt;
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    return t;
}

// The _r variants fill the caller's struct instead of a shared static one.
std::tm Now(bool utc) {
    std::time_t now = std::time(nullptr);
    std::tm t{};
    if (utc) gmtime_r(&now, &t);
    else localtime_r(&now, &t);
    return t;
}

}  // namespace

// Exit status is 2 for bad arguments, 1 if listening or running fails, and 0 otherwise.
int main(int argc, char** argv) {
    std::optional<Options> options = ParseArgs(argc, argv);
    if (!options) {
        Usage(std::cerr);
        return 2;
    }
    // The handler holds this by reference, so it is declared before the server and outlives it.
    const Options o = *options;

    timeserver::HttpServer server(o.limits, [&o](const timeserver::Request& req) {
        // Compared before the site is tried, so the clock wins over a site file of the same name.
        if (req.path == o.path) {
            // nullopt, whether from no --fake-clock, a missing file or unreadable text, falls
            // through to the real clock.
            std::optional<std::tm> fake = o.fakeClock.empty() ? std::nullopt : ReadFakeClock(o.fakeClock);
            timeserver::Response res{200, "text/plain", Format(fake ? *fake : Now(o.utc)), {}};
            // Keeps caches from replaying an old time.
            res.headers["Cache-Control"] = "no-store";
            // A page from another origin may read the time too; the time of day is no secret.
            res.headers["Access-Control-Allow-Origin"] = "*";
            return res;
        }
        if (o.site.empty()) return timeserver::Response{404, "text/plain", "not found\n", {}};
        return timeserver::ServeSite(o.site, req);
    });
    // The returned port is the one to print, since with --port 0 o.port stays 0. A negative result
    // means failure.
    const int port = server.Listen(o.bind, o.port);
    if (port < 0) {
        std::cerr << "googly-timeserver: cannot listen on " << o.bind << ":" << o.port << "\n";
        return 1;
    }
    // std::endl flushes, so a script reading through a pipe gets this line before Run starts.
    std::cout << "listening on http://" << o.bind << ":" << port << o.path << std::endl;
    return server.Run() ? 0 : 1;
}
