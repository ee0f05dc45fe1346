// Which graphics drivers draw on the processor, by the names they give.
#include "engine/platform/SoftwareRasteriser.h"

#include <gtest/gtest.h>

struct DriverCase {
  const char* name;
  bool software;
};
const DriverCase kDriverCases[] = {
    {"llvmpipe (LLVM 15.0.6, 256 bits)", true},  // Mesa in most virtual machines and Xvfb
    {"softpipe", true},
    {"Software Rasterizer", true},  // Mesa's classic swrast
    {"Mesa DRI Intel(R) HD Graphics 620 (KBL GT2)", false},
    {"Google SwiftShader", true},
    {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)", true},
    {"Microsoft Basic Render Driver", true},  // Windows with no display driver installed
    {"GDI Generic", true},                    // Windows' own OpenGL 1.1
    {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
    {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},  // LLVM, but a GPU
    {"", false},  // nothing to go by: the accelerated renderer stays
};

TEST(SoftwareRasteriser, KnowsTheDriversThatDrawOnTheProcessor) {
  for (const auto& c : kDriverCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(flx::platform::isSoftwareRasteriser(c.name), c.software);
  }
}
