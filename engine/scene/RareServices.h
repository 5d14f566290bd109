#pragma once

namespace googly {

class Script;
class AdSdk;
class AnalyticsSdk;
class HttpClient;
class Web;

// The services one script each needs (the ad service, the analytics starter,
// the time fetcher, the menu's links), kept off Script so the others neither
// see nor include them.
AdSdk& AdSdkOf(const Script& s);
AnalyticsSdk& AnalyticsSdkOf(const Script& s);
HttpClient& HttpOf(const Script& s);
Web& WebOf(const Script& s);

}  // namespace googly
