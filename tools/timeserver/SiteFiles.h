#pragma once
// The built web site served from one folder: which file a request names
// (never one outside the folder), its type, and how long a browser may keep it.
#include <filesystem>
#include <optional>
#include <string>

#include "tools/timeserver/HttpServer.h"

namespace googly::timeserver {

// The file under `root` that the URL path names ("/" and folders give their
// index.html); nothing for a path that is malformed or leaves the folder.
std::optional<std::filesystem::path> SiteFile(const std::filesystem::path& root, const std::string& urlPath);

// Content type by file name.
std::string ContentTypeOf(const std::filesystem::path& file);

// Files whose name carries a content hash never change; everything else
// (the page, the service worker, the manifest) is asked for again each time.
std::string CacheControlOf(const std::filesystem::path& file);

// The encoding to send of a file that has compressed copies beside it: "br",
// "gzip", or "" (the file itself), by what the Accept-Encoding list takes.
std::string ChooseEncoding(const std::string& acceptEncoding, bool haveBrotli, bool haveGzip);

// The policy the game's pages run under: its own scripts and WebAssembly,
// nothing inline, never framed by another site.
extern const char* const kPagePolicy;

// The whole answer for a site request: the file (or its .br or .gz copy when
// the client takes it), 404, or 403.
Response ServeSite(const std::filesystem::path& root, const Request& request);

}  // namespace googly::timeserver
