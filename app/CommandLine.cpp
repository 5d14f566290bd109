/*
 * Turns the argument words into one Options value in a single left-to-right pass, and supplies the
 * help text. An option that needs a value takes the next word itself, and whole numbers go through
 * one strict parser. Checks that span options wait until the pass is over, so they hold whatever
 * order the words came in. Bad input leaves as std::invalid_argument, whose message the program
 * prints above the usage text.
 */
#include "app/CommandLine.h"

#include <stdexcept>

#include "engine/driver/InputDriver.h"

namespace googly {

namespace {

// std::stoi stops at the first character it cannot use, so used must reach the end: "12ab" gives 2
// of 4 and is refused. A leading sign or space still passes.
int ParseInt(const std::string& flag, const std::string& v) {
    size_t used = 0;
    int n = 0;
    try {
        n = std::stoi(v, &used);
    } catch (const std::out_of_range&) {
        throw std::invalid_argument(flag + ": '" + v + "' is out of range");
    } catch (const std::exception&) {
        // No number was found. Zero fails the length test below for text such as "abc", but equals
        // the length of an empty string, which therefore needs the empty() test.
        used = 0;
    }
    if (used != v.size() || v.empty()) throw std::invalid_argument(flag + ": '" + v + "' is not a whole number");
    return n;
}

// Splits at the first x, so "800x600x2" leaves "600x2" for the height and ParseInt refuses it.
void ParseSize(const std::string& v, Options& o) {
    auto x = v.find('x');
    if (x == std::string::npos) throw std::invalid_argument("--size: expected WIDTHxHEIGHT, got '" + v + "'");
    o.width = ParseInt("--size", v.substr(0, x));
    o.height = ParseInt("--size", v.substr(x + 1));
    if (o.width < 64 || o.height < 64 || o.width > 8192 || o.height > 8192)
        throw std::invalid_argument("--size: each side must be between 64 and 8192 pixels");
    // Lets screenshots and contact sheets keep smaller defaults of their own when no size was
    // asked for.
    o.sizeGiven = true;
}

}  // namespace

const char* UsageText() {
    return "usage: googly [options]\n"
           "  (no options)              play in a window\n"
           "  --headless                run without a window (tests, tools)\n"
           "  --scene N|NAME            start at this scene (build index or name)\n"
           "  --input FILE              play a JSON array of input words (- reads standard input)\n"
           "  --play-solution N         play level N's solution\n"
           "  --frames N                frames to run after the input (default 1; 60 for pictures);\n"
           "                            in a window with no input: a timed run of N frames\n"
           "  --print-state             print scene, frames, win and saved state as JSON\n"
           "  --data-dir DIR            where saved state lives\n"
           "  --set KEY=VALUE           override a setting\n"
           "  --validate                check every scene file and exit\n"
           "  --screenshot SCENE FILE   render a scene offscreen to a PNG\n"
           "  --size WxH                window or screenshot size\n"
           "  --contact-sheet FILE      one PNG with a thumbnail of every scene\n"
           "  --verbose                 print debug log lines\n"
           "  --version                 print the version and exit\n";
}

Options ParseCommandLine(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the word after the option and moves i past it, so the loop does not read it as an
        // option. The word is not inspected: "--scene --headless" asks for a scene named
        // "--headless".
        auto value = [&](const char* what) -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument(a + ": missing " + what);
            return args[++i];
        };
        if (a == "--headless") o.headless = true;
        else if (a == "--validate") o.validate = true;
        else if (a == "--print-state") o.printState = true;
        else if (a == "--verbose") o.verbose = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--scene") o.scene = value("scene");
        else if (a == "--input") o.inputFile = value("file");
        else if (a == "--play-solution") o.playSolution = ParseInt(a, value("level number"));
        else if (a == "--frames") {
            o.frames = ParseInt(a, value("frame count"));
            o.framesGiven = true;
        } else if (a == "--data-dir") o.dataDir = value("folder");
        else if (a == "--set") {
            const std::string& kv = value("KEY=VALUE");
            // "=5" has no key and is refused, while "key=" passes with an empty value.
            if (kv.find('=') == std::string::npos || kv.front() == '=')
                throw std::invalid_argument("--set: expected KEY=VALUE, got '" + kv + "'");
            o.settings.push_back(kv);
        } else if (a == "--screenshot") {
            o.screenshotScene = value("scene");
            o.screenshotFile = value("output file");
        } else if (a == "--size") ParseSize(value("WIDTHxHEIGHT"), o);
        else if (a == "--contact-sheet") o.contactSheet = value("output file");
        else throw std::invalid_argument("unknown option '" + a + "'");
    }
    if (o.frames < 0 || o.frames > WordLimits::frames)
        throw std::invalid_argument("--frames: must be between 0 and " + std::to_string(WordLimits::frames));
    // This asks whether a level was given, not whether it is non-zero, so level 0 counts too; its
    // range is checked once the scene list is known.
    if (o.playSolution && o.scene) throw std::invalid_argument("--play-solution and --scene: choose one");
    if (o.playSolution && o.inputFile) throw std::invalid_argument("--play-solution and --input: choose one");
    return o;
}

}  // namespace googly
