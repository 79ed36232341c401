// Which GL drivers the window treats as software rasterisers (no multisampling there).
#include <gtest/gtest.h>

#include "engine/backends/desktop/SdlWindow.h"

namespace engine {
namespace {

// Runs a table of GL renderer names through IsSoftwareRenderer and compares each verdict.
TEST(SdlWindowTest, OnlyMesasCpuRasterisersCountAsSoftware) {
    struct Case {
        const char* renderer;
        bool software;
    };
    // LLVMPIPE needs a match that ignores case, the AMD name shows that "LLVM" alone must not
    // count, and an empty name is treated as hardware.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa DRI swrast", true},
        {"Software Rasterizer", true},
        {"LLVMPIPE", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsSoftwareRenderer(c.renderer), c.software) << c.renderer;
}

}  // namespace
}  // namespace engine
