/*
 * Maps a request path to a regular file under the site root and builds the reply for it. ServeSite
 * resolves the path with SiteFile, looks for .br and .gz copies through the same function, lets
 * ChooseEncoding pick among those present, then reads the chosen file and adds the caching,
 * encoding and policy headers. The functions keep no state between calls besides constant tables,
 * so files changed on disk are seen by the next request.
 */
#include "tools/timeserver/SiteFiles.h"

#include <algorithm>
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

// Decodes once, so "%2541" becomes "%41" and not "A". A '+' stays as it is.
std::optional<std::string> PercentDecode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        // Both digits must be there: in "a%4" i is 1 and the size 3, so it is refused, while "%41"
        // passes.
        if (i + 2 >= s.size()) return std::nullopt;
        const int hi = HexValue(s[i + 1]), lo = HexValue(s[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

// Compares whole path components, so /site2 is not inside /site as it would be with a string
// prefix. Both paths must be canonical, since ".." and links are not resolved here.
bool Inside(const fs::path& root, const fs::path& p) {
    auto r = root.begin(), q = p.begin();
    for (; r != root.end(); ++r, ++q)
        if (q == p.end() || *r != *q) return false;
    return true;
}

// The weight a client gives a coding: 1 unless a q parameter says otherwise; 0 refuses it.
double Weight(const std::string& params) {
    const size_t q = params.find("q=");
    if (q == std::string::npos) return 1;
    try {
        return std::stod(params.substr(q + 2));
    } catch (const std::exception&) {
        // A weight that cannot be read counts as a refusal of that coding.
        return 0;
    }
}

// Reads a whole file of at most kMaxFileBytes; nothing when it cannot.
std::optional<std::string> ReadSmallFile(const fs::path& file) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec || size > kMaxFileBytes) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A failed open sets the fail bit without end of file, and that is caught here.
    if (!in && !in.eof()) return std::nullopt;
    return body;
}

}  // namespace

// Inline styles are allowed but inline scripts are not. 'wasm-unsafe-eval' lets WebAssembly
// compile without permitting eval in JavaScript.
const char* const kPagePolicy =
    "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self' 'unsafe-inline'; "
    "img-src 'self' data: blob:; media-src 'self' blob:; "
    // A link may point the daily reward at a time service of another origin.
    "connect-src 'self' https: http:; "
    "object-src 'none'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";

std::string ChooseEncoding(const std::string& acceptEncoding, bool haveBrotli, bool haveGzip) {
    // -1 means the list did not name the coding, which differs from 0, a refusal. "*" fills in
    // just the unnamed ones: "br;q=0, *" leaves brotli at 0 and gives gzip 1.
    double brotli = -1, gzip = -1, any = -1;
    size_t start = 0;
    while (start <= acceptEncoding.size()) {
        const size_t end = std::min(acceptEncoding.find(',', start), acceptEncoding.size());
        const std::string item = acceptEncoding.substr(start, end - start);
        const size_t semi = item.find(';');
        const std::string coding = Lower(Trim(item.substr(0, semi)));
        const double w = semi == std::string::npos ? 1 : Weight(item.substr(semi + 1));
        if (coding == "br") brotli = w;
        else if (coding == "gzip" || coding == "x-gzip") gzip = w;
        else if (coding == "*") any = w;
        start = end + 1;
    }
    // Done after the loop because "*" may stand before the codings in the list.
    if (brotli < 0) brotli = any;
    if (gzip < 0) gzip = any;
    if (!haveBrotli) brotli = 0;
    if (!haveGzip) gzip = 0;
    // Brotli is the smaller of the two: it wins a tie.
    if (brotli > 0 && brotli >= gzip) return "br";
    if (gzip > 0) return "gzip";
    return "";
}

std::optional<fs::path> SiteFile(const fs::path& root, const std::string& urlPath) {
    // Decoding comes before the split, so "%2e%2e" is recognised as ".." and "%2F" separates parts
    // like a plain slash.
    const std::optional<std::string> decoded = PercentDecode(urlPath);
    if (!decoded || decoded->empty() || (*decoded)[0] != '/') return std::nullopt;
    // A NUL would cut the name short in system calls, and a backslash separates folders on
    // Windows.
    if (decoded->find('\0') != std::string::npos || decoded->find('\\') != std::string::npos) return std::nullopt;
    fs::path relative;
    size_t start = 1;
    while (start <= decoded->size()) {
        const size_t end = std::min(decoded->find('/', start), decoded->size());
        const std::string part = decoded->substr(start, end - start);
        if (part == "..") return std::nullopt;
        // Parts hold no slash, so none can be absolute and replace the path built so far.
        // "/a//b/./c" gives a/b/c.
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
    // canonical fails for a missing file, and the last test keeps out folders and devices.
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
    // Looks at the last extension, case included: app.1a2b3c4d.js is ".js", while ".JS" falls back
    // to the binary type.
    const auto it = types.find(file.extension().string());
    return it == types.end() ? "application/octet-stream" : it->second;
}

std::string CacheControlOf(const fs::path& file) {
    // name.HASH.ext, the hash being at least eight hex digits.
    static const std::regex hashed(R"(.+\.[0-9a-f]{8,}\.[A-Za-z0-9]+)");
    // game.1a2b3c4d.js matches and may be kept for 365 days; game.min.js does not. "no-cache"
    // still allows storing, but the browser must ask before reuse.
    if (std::regex_match(file.filename().string(), hashed)) return "public, max-age=31536000, immutable";
    return "no-cache";
}

Response ServeSite(const fs::path& root, const Request& request) {
    const std::optional<fs::path> file = SiteFile(root, request.path);
    if (!file) return Response{404, "text/plain", "not found\n", {}};
    std::error_code ec;
    // On an error file_size returns the largest value, so either test leads to the 403.
    if (fs::file_size(*file, ec) > kMaxFileBytes || ec) return Response{403, "text/plain", "not served\n", {}};
    // The site is assembled with file.br and file.gz beside each file they
    // shrink, as old as the file. A copy older than its file was left behind
    // by an edit of the file: the file itself is sent.
    const std::string relative = fs::relative(*file, fs::canonical(root, ec)).generic_string();
    // Built from the resolved file, so "/" looks for index.html.br. Going through SiteFile again
    // holds the copy to the same folder rule. A copy with the same time as its file is accepted.
    auto copy = [&](const char* suffix) -> std::optional<fs::path> {
        std::optional<fs::path> packed = SiteFile(root, "/" + relative + suffix);
        std::error_code e1, e2;
        if (packed && fs::last_write_time(*packed, e1) < fs::last_write_time(*file, e2)) return std::nullopt;
        return e1 || e2 ? std::nullopt : packed;
    };
    const std::optional<fs::path> brotli = copy(".br"), gzip = copy(".gz");
    const std::string encoding = ChooseEncoding(request.acceptEncoding, brotli.has_value(), gzip.has_value());
    // "br" or "gzip" is chosen only when that copy exists, so the dereference has a value.
    const std::optional<std::string> body = ReadSmallFile(encoding == "br"     ? *brotli
                                                          : encoding == "gzip" ? *gzip
                                                                               : *file);
    if (!body) return Response{500, "text/plain", "cannot read\n", {}};
    // The type comes from the original name, since the copy's .br or .gz ending would give the
    // binary type.
    Response r{200, ContentTypeOf(*file), *body, {}};
    r.headers["Cache-Control"] = CacheControlOf(*file);
    if (!encoding.empty()) r.headers["Content-Encoding"] = encoding;
    // Sent even with the plain file: a shared cache must know that another client may get a
    // different encoding.
    if (brotli || gzip) r.headers["Vary"] = "Accept-Encoding";
    if (file->extension() == ".html") r.headers["Content-Security-Policy"] = kPagePolicy;
    return r;
}

}  // namespace googly::timeserver
