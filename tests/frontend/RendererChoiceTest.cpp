// Which GL drivers draw on the CPU, so that the window skips GL for them.
#include <gtest/gtest.h>

#include "engine/backends/sdl/RendererChoice.h"

namespace googly::test {
namespace {

TEST(RendererChoice, KnowsTheDriversThatRasteriseInSoftware) {
    const std::pair<const char*, bool> cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Google SwiftShader", true},
        {"Software Rasterizer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"", false},
    };
    for (const auto& [name, software] : cases) EXPECT_EQ(IsSoftwareGl(name), software) << name;
}

}  // namespace
}  // namespace googly::test
