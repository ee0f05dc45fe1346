// PNG files to and from ARGB pixels, over SDL_image.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace flx::platform {

bool readPng(const std::string& path, int& width, int& height, std::vector<std::uint32_t>& pixels,
             std::string& why);
bool writePng(const std::string& path, int width, int height,
              const std::vector<std::uint32_t>& pixels, std::string& why);

}  // namespace flx::platform
