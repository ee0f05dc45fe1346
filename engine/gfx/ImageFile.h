// PNG files to and from ARGB pixels: what bitmaps need of the platform, which defines it over
// SDL_image (engine/platform/ImageFile.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace flx::platform {

// The largest width or height an image may have: far above any asset, and small enough that
// decoding one cannot exhaust memory (8192 x 8192 ARGB is 256 MB).
inline constexpr std::uint32_t MAX_IMAGE_SIDE = 8192;

// The largest image file read: far above any asset.
inline constexpr long long MAX_PNG_BYTES = 64ll << 20;

// What is wrong with the first bytes of an image file, or "" for a PNG header of a size the
// game takes (1..MAX_IMAGE_SIDE on each side).
std::string checkPngHeader(const unsigned char* bytes, std::size_t size);
// What is wrong with the chunk structure of a PNG file (its bytes from the start), or "" when
// every chunk up to IEND lies inside it.
std::string checkPngChunks(const unsigned char* bytes, std::size_t size);
// Reads a PNG file as ARGB. Anything but a PNG of an acceptable, non-empty size is refused with
// the reason in `why`, before it is decoded; so is one whose pixels would take `roomBytes` or
// more (the room left in the image budget; see BitmapCache::MAX_BYTES).
bool readPng(const std::string& path, int& width, int& height, std::vector<std::uint32_t>& pixels,
             std::string& why, std::uint64_t roomBytes = UINT64_MAX);
// "256 MB" for a byte count (whole megabytes, rounded up; "under 1 MB" below one).
std::string megabytes(std::uint64_t bytes);
bool writePng(const std::string& path, int width, int height,
              const std::vector<std::uint32_t>& pixels, std::string& why);

}  // namespace flx::platform
