// The names software rasterisers give as their renderer (GL_RENDERER) or adapter (Direct3D).
#include "engine/platform/SoftwareRasteriser.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace flx::platform {

bool isSoftwareRasteriser(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Mesa's classic swrast calls itself "Software Rasterizer".
  constexpr std::string_view KNOWN[] = {"llvmpipe", "softpipe", "software rasterizer", "swiftshader",
                                        "microsoft basic render driver", "gdi generic"};
  return std::any_of(std::begin(KNOWN), std::end(KNOWN),
                     [&](std::string_view k) { return lower.find(k) != std::string::npos; });
}

}  // namespace flx::platform
