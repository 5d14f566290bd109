#pragma once
#include <string>

namespace googly {

// A plain http or https address with nothing a shell or a browser could take
// for something else: what a setting may make the browser open.
bool IsPlainWebAddress(const std::string& url);

}  // namespace googly
