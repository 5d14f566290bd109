// googly-timeserver --site: the built web game beside the clock, on one origin.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/tools/RawHttp.h"
#include "tests/tools/TimeServerProcess.h"
#include "tools/timeserver/SiteFiles.h"

namespace googly::test {
namespace {

namespace fs = std::filesystem;
using timeserver::CacheControlOf;
using timeserver::ChooseEncoding;
using timeserver::ContentTypeOf;
using timeserver::SiteFile;

// A small site in a temporary folder, with a secret beside it that must stay out of reach.
class SiteFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run side by side out of each other's
        // folders.
        top = fs::temp_directory_path() / ("googly-site-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run that broke off may have left under the same name.
        fs::remove_all(top);
        site = top / "site";
        fs::create_directories(site / "icons");
        Write(site / "index.html", "<!doctype html>page");
        Write(site / "icons" / "index.html", "icons page");
        // The length is given because the text starts with a zero byte: built from the bare
        // literal, the string would be empty.
        Write(site / "googly.0123abcd.wasm", std::string("\0asm", 4));
        Write(site / "manifest.webmanifest", "{}");
        // Stand-ins for what the site's assembly compresses: the server sends them as they are.
        Write(site / "index.html.br", "page in brotli");
        Write(site / "index.html.gz", "page in gzip");
        // The wasm has a brotli copy and no gzip one, and the manifest has neither, so the tests
        // can see what happens when a wanted copy is missing.
        Write(site / "googly.0123abcd.wasm.br", "wasm in brotli");
        Write(top / "secret.txt", "secret");
        fs::create_symlink(top / "secret.txt", site / "link.txt");
    }
    void TearDown() override { fs::remove_all(top); }
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before a server reads it. Binary mode keeps the bytes as given.
    static void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
    // `top` is the whole tree and what gets deleted; only `site` is handed to the server, which
    // leaves secret.txt one level above it.
    fs::path top, site;
};

TEST_F(SiteFolder, RequestPathsNameFilesInsideTheFolderOnly) {
    // Expected paths are built on the canonical folder, since the temporary folder may itself be
    // reached through a link and a plain comparison would then fail.
    const fs::path real = fs::canonical(site);
    // Pairs of request path and file expected below the site, where an empty second value means
    // refused. Escapes count in either case: %2E in a name is a plain dot, while %2e%2e and
    // %2E%2E%2F must be caught as a step upwards after decoding.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/", "index.html"},
        {"/index.html", "index.html"},
        {"/icons/", "icons/index.html"},
        {"/icons", "icons/index.html"},
        {"//googly.0123abcd.wasm", "googly.0123abcd.wasm"},
        {"/./manifest.webmanifest", "manifest.webmanifest"},
        {"/googly%2E0123abcd.wasm", "googly.0123abcd.wasm"},
        {"/../secret.txt", ""},
        {"/icons/../../secret.txt", ""},
        {"/%2e%2e/secret.txt", ""},
        {"/%2E%2E%2Fsecret.txt", ""},
        {"/..%5csecret.txt", ""},
        {"/index.html%00.png", ""},
        {"/bad%zz", ""},
        {"/trailing%2", ""},
        {"/link.txt", ""},  // a link that leads out of the folder
        {"/missing.js", ""},
        {"relative.html", ""},
    };
    for (const auto& [path, expected] : cases) {
        const auto file = SiteFile(site, path);
        // GoogleTest evaluates the streamed message only when the check fails, so the empty result
        // is not dereferenced in the passing case.
        if (expected.empty()) EXPECT_FALSE(file) << path << " gave " << file->string();
        else {
            ASSERT_TRUE(file) << path;
            EXPECT_EQ(*file, real / expected) << path;
        }
    }
}

TEST(SiteFiles, TypesAndCachingByName) {
    // Name, content type and cache rule. A name carrying a hexadecimal hash may be kept for
    // 31536000 seconds, which is 365 days, since new content gets a new name. "notahash" is not
    // hexadecimal, so that script must be asked for again like the page.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"index.html", "text/html; charset=utf-8", "no-cache"},
        {"sw.js", "text/javascript; charset=utf-8", "no-cache"},
        {"manifest.webmanifest", "application/manifest+json", "no-cache"},
        {"googly.3f2a9c01d4e5.js", "text/javascript; charset=utf-8", "public, max-age=31536000, immutable"},
        {"googly.3f2a9c01d4e5.wasm", "application/wasm", "public, max-age=31536000, immutable"},
        {"googly.3f2a9c01d4e5.data", "application/octet-stream", "public, max-age=31536000, immutable"},
        {"googly.wasm", "application/wasm", "no-cache"},
        {"icon-192.png", "image/png", "no-cache"},
        {"icon.svg", "image/svg+xml", "no-cache"},
        {"googly.notahash.js", "text/javascript; charset=utf-8", "no-cache"},
        {"unknown.xyz", "application/octet-stream", "no-cache"},
    };
    for (const auto& [name, type, cache] : cases) {
        EXPECT_EQ(ContentTypeOf(name), type) << name;
        EXPECT_EQ(CacheControlOf(name), cache) << name;
    }
}

TEST(SiteFiles, EncodingByWhatTheClientTakes) {
    struct Case {
        std::string accept;
        // Whether a copy in that encoding exists; the choice needs both a copy and a client that
        // takes it.
        bool brotli, gzip;
        std::string chosen;
    };
    // The highest q wins, so gzip at 0.8 beats br at 0.5, and a tie at 0.9 goes to br. A q of 0
    // rules an encoding out even beside "*", and an unreadable q counts as not taken. An empty
    // choice means the file goes uncompressed.
    const std::vector<Case> cases = {
        {"", true, true, ""},
        {"gzip, deflate, br", true, true, "br"},
        {"gzip, deflate, br", false, true, "gzip"},
        {"gzip, deflate, br", false, false, ""},
        {"gzip", true, true, "gzip"},
        {"GZIP", true, true, "gzip"},
        {"x-gzip", true, true, "gzip"},
        {"br", false, true, ""},
        {"br;q=0, gzip", true, true, "gzip"},
        {"br;q=0.5, gzip;q=0.8", true, true, "gzip"},
        {"br; q=0.9, gzip; q=0.9", true, true, "br"},
        {"*", true, true, "br"},
        {"*;q=0", true, true, ""},
        {"gzip;q=0, *", true, true, "br"},
        {"br;q=zz", true, true, ""},
        {"identity", true, true, ""},
        {"deflate, zstd", true, true, ""},
        {" , ,", true, true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseEncoding(c.accept, c.brotli, c.gzip), c.chosen)
            << "'" << c.accept << "' " << c.brotli << c.gzip;
}

TEST_F(SiteFolder, CompressedCopiesGoToClientsThatTakeThem) {
    // Port 0 lets the system pick a free port, so parallel tests do not collide. The real number
    // is read back from the server, and the next check stops the test if it did not start.
    TimeServer server({"--port", "0", "--site", site.string()});
    ASSERT_GT(server.port, 0) << server.firstLine;
    // Uses a new connection for each request and asks for it to be closed, so reading until the
    // close yields exactly one reply. An empty `accept` leaves the header out altogether instead
    // of sending it blank.
    auto get = [&](const std::string& method, const std::string& path, const std::string& accept) {
        RawConnection c(server.port);
        c.Send(method + " " + path + " HTTP/1.1\r\n" + (accept.empty() ? "" : "Accept-Encoding: " + accept + "\r\n") +
               "Connection: close\r\n\r\n");
        return c.ReadToClose();
    };
    struct Case {
        std::string path, accept, body, encoding, vary;
    };
    // Vary depends on the file and not on the reply: the plain wasm sent to a gzip client still
    // carries it, because a brotli client would get other bytes from the same address. The
    // manifest has no copies, so it has no Vary.
    const std::vector<Case> cases = {
        {"/", "gzip, deflate, br", "page in brotli", "br", "Accept-Encoding"},
        {"/index.html", "gzip", "page in gzip", "gzip", "Accept-Encoding"},
        {"/", "br;q=0, gzip", "page in gzip", "gzip", "Accept-Encoding"},
        {"/", "", "<!doctype html>page", "", "Accept-Encoding"},
        {"/googly.0123abcd.wasm", "gzip, br", "wasm in brotli", "br", "Accept-Encoding"},
        {"/googly.0123abcd.wasm", "gzip", std::string("\0asm", 4), "", "Accept-Encoding"},
        {"/manifest.webmanifest", "gzip, br", "{}", "", ""},
    };
    for (const Case& c : cases) {
        const std::string reply = get("GET", c.path, c.accept);
        const std::string what = c.path + " '" + c.accept + "'";
        EXPECT_EQ(BodyOf(reply), c.body) << what;
        EXPECT_EQ(HeaderOf(reply, "Content-Encoding"), c.encoding) << what;
        EXPECT_EQ(HeaderOf(reply, "Vary"), c.vary) << what;
        // The type is that of the file asked for, not of the .br or .gz copy that was sent; "/"
        // stands for index.html, and other paths lose their leading slash.
        EXPECT_EQ(HeaderOf(reply, "Content-Type"), ContentTypeOf(c.path == "/" ? "index.html" : c.path.substr(1)))
            << what;
    }
    // A HEAD goes through the same choice of encoding as a GET, so the length is that of the
    // brotli copy, 14 bytes, and not the 19 of the page.
    const std::string head = get("HEAD", "/", "br");
    EXPECT_EQ(HeaderOf(head, "Content-Length"), std::to_string(std::string("page in brotli").size()));
    EXPECT_EQ(HeaderOf(head, "Content-Encoding"), "br");

    // The page edited after its copies were made: they are stale, the page goes as it is.
    fs::last_write_time(site / "index.html", fs::last_write_time(site / "index.html.br") + std::chrono::seconds(1));
    // The client takes both encodings, so getting the plain page shows that neither copy was used.
    const std::string edited = get("GET", "/", "gzip, br");
    EXPECT_EQ(BodyOf(edited), "<!doctype html>page");
    EXPECT_EQ(HeaderOf(edited, "Content-Encoding"), "");
}

TEST_F(SiteFolder, PagesRunUnderThePolicyAndNoReplyIsSniffed) {
    TimeServer server({"--port", "0", "--site", site.string()});
    ASSERT_GT(server.port, 0) << server.firstLine;
    auto get = [&](const std::string& path) {
        RawConnection c(server.port);
        c.Send("GET " + path + " HTTP/1.1\r\nConnection: close\r\n\r\n");
        return c.ReadToClose();
    };
    // Mixes pages, a binary, the clock and refused paths, because the headers have to be right on
    // error replies too.
    for (const std::string path : {"/", "/icons/", "/googly.0123abcd.wasm", "/time", "/missing.js", "/../secret.txt"}) {
        const std::string reply = get(path);
        EXPECT_EQ(HeaderOf(reply, "X-Content-Type-Options"), "nosniff") << path;
        // A prefix test, so the charset after the type does not matter. What needs the policy is
        // decided by the reply's own type and not by its path.
        const bool page = HeaderOf(reply, "Content-Type").rfind("text/html", 0) == 0;
        EXPECT_EQ(HeaderOf(reply, "Content-Security-Policy"), page ? timeserver::kPagePolicy : "") << path;
    }
    const std::string policy = HeaderOf(get("/"), "Content-Security-Policy");
    // The game is WebAssembly: without this the browser refuses to compile it.
    EXPECT_NE(policy.find("script-src 'self' 'wasm-unsafe-eval'"), std::string::npos) << policy;
    // Keeps other sites from showing the game inside a frame.
    EXPECT_NE(policy.find("frame-ancestors 'none'"), std::string::npos) << policy;
}

TEST_F(SiteFolder, TheServerAnswersTheSiteAndTheClockOnOneOrigin) {
    TimeServer server({"--port", "0", "--site", site.string()});
    ASSERT_GT(server.port, 0) << server.firstLine;
    // Takes the whole request as raw bytes, so a path such as /../secret.txt reaches the server
    // without a client tidying it first.
    auto get = [&](const std::string& request) {
        RawConnection c(server.port);
        c.Send(request);
        return c.ReadToClose();
    };
    const std::string page = get("GET / HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(page.substr(0, 15), "HTTP/1.1 200 OK");
    EXPECT_EQ(HeaderOf(page, "Content-Type"), "text/html; charset=utf-8");
    EXPECT_EQ(HeaderOf(page, "Cache-Control"), "no-cache");
    EXPECT_EQ(BodyOf(page), "<!doctype html>page");

    // The query is not part of the file name: ?v=1 must still find the hashed file and its long
    // cache time.
    const std::string wasm = get("GET /googly.0123abcd.wasm?v=1 HTTP/1.1\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(HeaderOf(wasm, "Content-Type"), "application/wasm");
    EXPECT_EQ(HeaderOf(wasm, "Cache-Control"), "public, max-age=31536000, immutable");
    EXPECT_EQ(BodyOf(wasm), std::string("\0asm", 4));

    const std::string time = get("GET /time HTTP/1.1\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(HeaderOf(time, "Cache-Control"), "no-store");
    // The real clock is running, so only the length can be compared: 19 characters.
    EXPECT_EQ(BodyOf(time).size(), std::string("2026-12-22/14:00:00").size()) << time;

    const std::string head = get("HEAD /manifest.webmanifest HTTP/1.1\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(HeaderOf(head, "Content-Type"), "application/manifest+json");
    // The two bytes of "{}": HEAD announces the length a GET would have and then sends no body.
    EXPECT_EQ(HeaderOf(head, "Content-Length"), "2");
    EXPECT_EQ(BodyOf(head), "");

    EXPECT_EQ(get("GET /../secret.txt HTTP/1.1\r\nConnection: close\r\n\r\n").substr(0, 12), "HTTP/1.1 404");
    EXPECT_EQ(get("GET /link.txt HTTP/1.1\r\nConnection: close\r\n\r\n").substr(0, 12), "HTTP/1.1 404");
    const std::string post = get("POST / HTTP/1.1\r\nContent-Length: 3\r\n\r\nabc");
    EXPECT_EQ(post.substr(0, 12), "HTTP/1.1 405");
    // HTTP asks a 405 reply to name the methods that are allowed.
    EXPECT_EQ(HeaderOf(post, "Allow"), "GET, HEAD");
}

TEST_F(SiteFolder, WithoutASiteOnlyTheClockAnswers) {
    // The fixture has written an index.html, but the server is not told about the folder, so the
    // page must not be found.
    TimeServer server({"--port", "0"});
    ASSERT_GT(server.port, 0) << server.firstLine;
    RawConnection c(server.port);
    c.Send("GET /index.html HTTP/1.1\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(c.ReadToClose().substr(0, 12), "HTTP/1.1 404");
}

TEST_F(SiteFolder, AFolderWithoutAPageIsRefused) {
    // The folder does not exist, so the server must end with code 2, as it does for bad arguments,
    // instead of starting without a site.
    TimeServer server({"--port", "0", "--site", (site / "nowhere").string()});
    EXPECT_EQ(server.Exit(), 2);
}

}  // namespace
}  // namespace googly::test
