/*
 * Checks a web address by its prefix and characters, without parsing it.
 */
#include "engine/net/WebAddress.h"

namespace googly {

bool IsPlainWebAddress(const std::string& url) {
    const bool https = url.rfind("https://", 0) == 0 && url.size() > 8;
    const bool http = url.rfind("http://", 0) == 0 && url.size() > 7;
    return (https || http) && url.find_first_of(" \t\r\n\"'`<>\\") == std::string::npos;
}

}  // namespace googly
