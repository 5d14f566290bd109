/*
 * Picks one kind of run from the command line, and turns its outcome or exception into the exit
 * code.
 */
#include <cstdlib>
#include <iostream>

#include "app/CommandLine.h"
#include "app/GameServices.h"
#include "app/HeadlessRun.h"
#include "app/Modules.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"

namespace {

int Run(int argc, char** argv) {
    using namespace googly;
    try {
        // argv + 1 drops the program name, which ParseCommandLine would refuse as an unknown
        // option.
        const Options options = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
        if (options.help) {
            std::cout << UsageText();
            return 0;
        }
        if (options.version) {
            std::cout << "googly " GOOGLY_VERSION "\n";
            return 0;
        }
        GlobalLog().SetVerbose(options.verbose);
        const std::string assets = FindAssetsDir(argv[0]);
        // The first match wins: --validate, then --contact-sheet, --screenshot, --headless, and a
        // window when none is given.
        if (options.validate) return RunValidate(assets);
        if (options.contactSheet) return RunDrawing(DrawingRun::ContactSheet, options, assets);
        if (options.screenshotScene) return RunDrawing(DrawingRun::Screenshot, options, assets);
        if (options.headless) return RunHeadless(options, assets);
        return RunDrawing(DrawingRun::Window, options, assets);
    } catch (const std::invalid_argument& e) {
        // Caught ahead of std::exception, its base, so that bad arguments also get the usage text
        // and code 2.
        std::cerr << "googly: " << e.what() << "\n" << UsageText();
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "googly: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int code = Run(argc, argv);
    // Everything of ours is closed by now (the store among it); what is left
    // are the libraries' own statics, which a web request still in flight uses.
    if (googly::HttpWorkersStarted()) {
        // _Exit runs no static destructors and need not flush any stream, so the output is flushed
        // by hand first.
        std::cout.flush();
        std::cerr.flush();
        std::_Exit(code);
    }
    return code;
}
