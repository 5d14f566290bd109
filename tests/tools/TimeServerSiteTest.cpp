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
using timeserver::ContentTypeOf;
using timeserver::SiteFile;

// A small site in a temporary folder, with a secret beside it that must stay out of reach.
class SiteFolder : public ::testing::Test {
protected:
    void SetUp() override {
        top = fs::temp_directory_path() / ("googly-site-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(top);
        site = top / "site";
        fs::create_directories(site / "icons");
        Write(site / "index.html", "<!doctype html>page");
        Write(site / "icons" / "index.html", "icons page");
        Write(site / "googly.0123abcd.wasm", std::string("\0asm", 4));
        Write(site / "manifest.webmanifest", "{}");
        Write(top / "secret.txt", "secret");
        fs::create_symlink(top / "secret.txt", site / "link.txt");
    }
    void TearDown() override { fs::remove_all(top); }
    static void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
    fs::path top, site;
};

TEST_F(SiteFolder, RequestPathsNameFilesInsideTheFolderOnly) {
    const fs::path real = fs::canonical(site);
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
        if (expected.empty()) EXPECT_FALSE(file) << path << " gave " << file->string();
        else {
            ASSERT_TRUE(file) << path;
            EXPECT_EQ(*file, real / expected) << path;
        }
    }
}

TEST(SiteFiles, TypesAndCachingByName) {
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

TEST_F(SiteFolder, TheServerAnswersTheSiteAndTheClockOnOneOrigin) {
    TimeServer server({"--port", "0", "--site", site.string()});
    ASSERT_GT(server.port, 0) << server.firstLine;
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

    const std::string wasm = get("GET /googly.0123abcd.wasm?v=1 HTTP/1.1\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(HeaderOf(wasm, "Content-Type"), "application/wasm");
    EXPECT_EQ(HeaderOf(wasm, "Cache-Control"), "public, max-age=31536000, immutable");
    EXPECT_EQ(BodyOf(wasm), std::string("\0asm", 4));

    const std::string time = get("GET /time HTTP/1.1\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(HeaderOf(time, "Cache-Control"), "no-store");
    EXPECT_EQ(BodyOf(time).size(), std::string("2026-12-22/14:00:00").size()) << time;

    const std::string head = get("HEAD /manifest.webmanifest HTTP/1.1\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(HeaderOf(head, "Content-Type"), "application/manifest+json");
    EXPECT_EQ(HeaderOf(head, "Content-Length"), "2");
    EXPECT_EQ(BodyOf(head), "");

    EXPECT_EQ(get("GET /../secret.txt HTTP/1.1\r\nConnection: close\r\n\r\n").substr(0, 12), "HTTP/1.1 404");
    EXPECT_EQ(get("GET /link.txt HTTP/1.1\r\nConnection: close\r\n\r\n").substr(0, 12), "HTTP/1.1 404");
    const std::string post = get("POST / HTTP/1.1\r\nContent-Length: 3\r\n\r\nabc");
    EXPECT_EQ(post.substr(0, 12), "HTTP/1.1 405");
    EXPECT_EQ(HeaderOf(post, "Allow"), "GET, HEAD");
}

TEST_F(SiteFolder, WithoutASiteOnlyTheClockAnswers) {
    TimeServer server({"--port", "0"});
    ASSERT_GT(server.port, 0) << server.firstLine;
    RawConnection c(server.port);
    c.Send("GET /index.html HTTP/1.1\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(c.ReadToClose().substr(0, 12), "HTTP/1.1 404");
}

TEST_F(SiteFolder, AFolderWithoutAPageIsRefused) {
    TimeServer server({"--port", "0", "--site", (site / "nowhere").string()});
    EXPECT_EQ(server.Exit(), 2);
}

}  // namespace
}  // namespace googly::test
