// The drawing module's entry point (see Modules.h).
#include "app/Modules.h"
#include "app/Screenshot.h"
#include "app/WindowRun.h"

// C linkage keeps the name unmangled, so dlsym finds it by kDrawingEntry. The caller casts the
// symbol unchecked, so the signature must match DrawingEntry.
extern "C" int googly_run_drawing(googly::DrawingRun run, const googly::Options& options,
                                  const std::string& assetsDir) {
    using googly::DrawingRun;
    switch (run) {
        case DrawingRun::Screenshot: return googly::RunScreenshot(options, assetsDir);
        case DrawingRun::ContactSheet: return googly::RunContactSheet(options, assetsDir);
        case DrawingRun::Window: break;
    }
    return googly::RunWindow(options, assetsDir);
}
