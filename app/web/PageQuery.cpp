/*
 * Turns the page's query string into decoded requests and picks the build index they may open.
 * ReadPageQuery splits the string, decodes names and values and hands set= to ReadSetting;
 * PageStartScene runs afterwards, as it needs the scene list and the unlock mark. What is refused
 * leaves a line in the warnings instead of stopping the start. debugPage lifts the limits on
 * settings and locked levels, not those on length and number of parts.
 */
#include "app/web/PageQuery.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "game/core/MenuScene.h"

namespace googly {

namespace {

// Far more than any real link; a longer one is not read at all.
constexpr size_t kLongestQuery = 4096;
constexpr size_t kMostParts = 32;

// Settings a link may change: where the time service is. Rewards, cooldowns,
// ads and the like are the game's economy, never a link's.
bool HarmlessSetting(const std::string& key) { return key == "time.url"; }

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// Undoes form encoding, so "a%20b+c" gives "a b c". One bad escape, or a %00, refuses the whole
// string rather than passing on a half-decoded one.
std::optional<std::string> Decode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%') {
            // Both digits must lie inside the string: "%4" has size 2, so 0 + 2 >= 2 refuses it,
            // while "%41" passes and gives 4 * 16 + 1 = 65, 'A'.
            if (i + 2 >= s.size()) return std::nullopt;
            const auto hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
            if (!hi || !lo) return std::nullopt;
            const char c = static_cast<char>(*hi * 16 + *lo);
            if (c == '\0') return std::nullopt;
            out += c;
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

std::string Lower(std::string s) {
    // The lambda takes unsigned char because tolower is undefined for negative values, which bytes
    // above 127 are where char is signed.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::optional<bool> OnOff(const std::string& value) {
    const std::string v = Lower(value);
    if (v == "off" || v == "0" || v == "false" || v == "no") return false;
    if (v == "on" || v == "1" || v == "true" || v == "yes") return true;
    return std::nullopt;
}

void ReadSetting(const std::string& assignment, bool debugPage, PageQuery& out) {
    // The first '=' ends the key, so a value may hold more of them. An empty value is accepted, an
    // empty key is not.
    const size_t eq = assignment.find('=');
    if (eq == std::string::npos || eq == 0) {
        out.warnings.push_back("ignored set=" + assignment + ": wants KEY=VALUE");
        return;
    }
    const std::string key = assignment.substr(0, eq);
    if (!debugPage && !HarmlessSetting(key)) {
        out.warnings.push_back("ignored set=" + key + ": a link may only change time.url");
        return;
    }
    out.settings.push_back(assignment);
}

}  // namespace

PageQuery ReadPageQuery(const std::string& search, bool debugPage) {
    PageQuery out;
    std::string q = search;
    if (!q.empty() && q[0] == '?') q.erase(0, 1);
    if (q.size() > kLongestQuery) {
        out.warnings.push_back("ignored the page's parameters: longer than " + std::to_string(kLongestQuery));
        return out;
    }
    std::stringstream parts(q);
    std::string part;
    size_t count = 0;
    while (std::getline(parts, part, '&')) {
        if (part.empty()) continue;
        if (++count > kMostParts) {
            out.warnings.push_back("ignored parameters after the first " + std::to_string(kMostParts));
            break;
        }
        // Split before decoding, so an encoded %26 or %3D stays inside its name or value. Only the
        // first '=' counts: "set=time.url=x" gives the value "time.url=x".
        const size_t eq = part.find('=');
        const std::optional<std::string> key = Decode(part.substr(0, eq));
        const std::optional<std::string> value =
            eq == std::string::npos ? std::optional<std::string>() : Decode(part.substr(eq + 1));
        if (!key || !value) {
            out.warnings.push_back("ignored '" + part + "': wants NAME=VALUE");
            continue;
        }
        // A repeated scene or sound replaces the earlier one, while repeated set= parts add up in
        // order.
        if (*key == "scene") {
            out.scene = *value;
        } else if (*key == "set") {
            ReadSetting(*value, debugPage, out);
        } else if (*key == "sound") {
            if (const auto on = OnOff(*value)) out.sound = *on;
            else out.warnings.push_back("ignored sound=" + *value + ": wants on or off");
        } else {
            out.warnings.push_back("ignored '" + *key + "': the page takes scene, sound and set");
        }
    }
    return out;
}

int PageStartScene(const std::string& asked, const std::vector<SceneEntry>& scenes, int levelAt, bool debugPage,
                   std::vector<std::string>& warnings) {
    int menu = 0;
    for (size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i].name == kMenuScene) menu = static_cast<int>(i);
    if (asked.empty()) return 0;
    int index = -1;
    for (size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i].name == asked) index = static_cast<int>(i);
    // At most four digits keeps stoi far from overflow. A scene's name is tried first, so a number
    // is read as an index only when no scene is called that.
    const bool digits = asked.size() <= 4 && std::all_of(asked.begin(), asked.end(), ::isdigit);
    if (index < 0 && digits) index = std::stoi(asked);
    if (index < 0 || index >= static_cast<int>(scenes.size())) {
        warnings.push_back("no scene '" + asked + "'; opening the menu");
        return menu;
    }
    // Level n is open once the unlock mark reaches n + 1.
    const bool level = index != 0 && index != menu;
    // With a mark of 5, index 4 opens, as 4 + 1 > 5 is false, and index 5 falls back to the menu.
    if (level && !debugPage && index + 1 > levelAt) {
        warnings.push_back("level " + std::to_string(index) + " is not unlocked yet; opening the menu");
        return menu;
    }
    return index;
}

}  // namespace googly
