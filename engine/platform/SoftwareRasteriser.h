// Telling a rasteriser that runs on the processor from a GPU by the name its driver gives.
#pragma once

#include <string_view>

namespace flx::platform {

// Whether a graphics driver's renderer or adapter name is one that draws on the processor:
// Mesa's llvmpipe, softpipe and swrast, SwiftShader, the Microsoft Basic Render Driver and
// Windows' GDI Generic OpenGL. On those SDL's accelerated renderer costs more than SDL's own
// software renderer, which then draws instead.
bool isSoftwareRasteriser(std::string_view name);

}  // namespace flx::platform
