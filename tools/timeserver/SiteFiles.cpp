#include "tools/timeserver/SiteFiles.h"

#include <fstream>
#include <iterator>
#include <map>
#include <regex>

namespace googly::timeserver {

namespace fs = std::filesystem;

namespace {

// The largest file the site holds is the game's data package; anything far
// bigger is not part of a site.
constexpr std::uintmax_t kMaxFileBytes = 512u << 20;

int HexValue(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

std::optional<std::string> PercentDecode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        if (i + 2 >= s.size()) return std::nullopt;
        const int hi = HexValue(s[i + 1]), lo = HexValue(s[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

bool Inside(const fs::path& root, const fs::path& p) {
    auto r = root.begin(), q = p.begin();
    for (; r != root.end(); ++r, ++q)
        if (q == p.end() || *r != *q) return false;
    return true;
}

}  // namespace

std::optional<fs::path> SiteFile(const fs::path& root, const std::string& urlPath) {
    const std::optional<std::string> decoded = PercentDecode(urlPath);
    if (!decoded || decoded->empty() || (*decoded)[0] != '/') return std::nullopt;
    if (decoded->find('\0') != std::string::npos || decoded->find('\\') != std::string::npos) return std::nullopt;
    fs::path relative;
    size_t start = 1;
    while (start <= decoded->size()) {
        const size_t end = std::min(decoded->find('/', start), decoded->size());
        const std::string part = decoded->substr(start, end - start);
        if (part == "..") return std::nullopt;
        if (!part.empty() && part != ".") relative /= part;
        start = end + 1;
    }
    std::error_code ec;
    const fs::path base = fs::canonical(root, ec);
    if (ec) return std::nullopt;
    fs::path file = base / relative;
    if (fs::is_directory(file, ec)) file /= "index.html";
    // A link inside the folder must not lead out of it either.
    const fs::path real = fs::canonical(file, ec);
    if (ec || !Inside(base, real) || !fs::is_regular_file(real, ec)) return std::nullopt;
    return real;
}

std::string ContentTypeOf(const fs::path& file) {
    static const std::map<std::string, std::string> types = {
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".mjs", "text/javascript; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},
        {".json", "application/json"},
        {".webmanifest", "application/manifest+json"},
        {".wasm", "application/wasm"},
        {".data", "application/octet-stream"},
        {".png", "image/png"},
        {".svg", "image/svg+xml"},
        {".ico", "image/x-icon"},
        {".txt", "text/plain; charset=utf-8"},
    };
    const auto it = types.find(file.extension().string());
    return it == types.end() ? "application/octet-stream" : it->second;
}

std::string CacheControlOf(const fs::path& file) {
    // name.HASH.ext, the hash being at least eight hex digits.
    static const std::regex hashed(R"(.+\.[0-9a-f]{8,}\.[A-Za-z0-9]+)");
    if (std::regex_match(file.filename().string(), hashed)) return "public, max-age=31536000, immutable";
    return "no-cache";
}

Response ServeSite(const fs::path& root, const std::string& urlPath) {
    const std::optional<fs::path> file = SiteFile(root, urlPath);
    if (!file) return Response{404, "text/plain", "not found\n", {}};
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(*file, ec);
    if (ec || size > kMaxFileBytes) return Response{403, "text/plain", "not served\n", {}};
    std::ifstream in(*file, std::ios::binary);
    std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) return Response{500, "text/plain", "cannot read\n", {}};
    Response r{200, ContentTypeOf(*file), std::move(body), {}};
    r.headers["Cache-Control"] = CacheControlOf(*file);
    r.headers["X-Content-Type-Options"] = "nosniff";
    return r;
}

}  // namespace googly::timeserver
