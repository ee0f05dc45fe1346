// PNG reading and writing over SDL_image, converting to and from ARGB rows.
#include "engine/gfx/ImageFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace flx::platform {

namespace {
std::uint32_t bigEndian(const unsigned char* b) {
  return std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 | std::uint32_t{b[2]} << 8 | std::uint32_t{b[3]};
}
// The rows of an RGBA-byte surface as ARGB pixels.
void copyRgbaRows(const SDL_Surface* s, int& width, int& height, std::vector<std::uint32_t>& pixels) {
  width = s->w;
  height = s->h;
  const auto w = static_cast<std::size_t>(width);
  pixels.resize(w * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    std::uint32_t* out = pixels.data() + static_cast<std::size_t>(y) * w;
    const auto* in = static_cast<const unsigned char*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
    for (std::size_t x = 0; x < w; ++x) {
      const unsigned char* p = in + 4 * x;
      out[x] = std::uint32_t{p[3]} << 24 | std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
    }
  }
}
}  // namespace

std::string checkPngHeader(const unsigned char* bytes, std::size_t size) {
  static const unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The signature, then the IHDR chunk: length 13, "IHDR", width, height.
  if (size < 24 || std::memcmp(bytes, SIGNATURE, 8) != 0 || std::memcmp(bytes + 12, "IHDR", 4) != 0) {
    return "not a PNG image";
  }
  const std::uint32_t w = bigEndian(bytes + 16);
  const std::uint32_t h = bigEndian(bytes + 20);
  if (w == 0 || h == 0) return "empty picture (" + std::to_string(w) + " x " + std::to_string(h) + ")";
  if (w > MAX_IMAGE_SIDE || h > MAX_IMAGE_SIDE) {
    return std::to_string(w) + " x " + std::to_string(h) + " is larger than " + std::to_string(MAX_IMAGE_SIDE) +
           " x " + std::to_string(MAX_IMAGE_SIDE);
  }
  return {};
}

std::string checkPngChunks(const unsigned char* bytes, std::size_t size) {
  // After the signature: chunks of length, type, data and CRC, up to IEND. The decoder is only
  // given files whose chunks all lie inside the file, as it would read on past the end forever.
  std::size_t at = 8;
  while (at + 12 <= size) {
    const std::uint32_t length = bigEndian(bytes + at);
    if (length > size - at - 12) return "damaged PNG (a chunk runs past the end of the file)";
    if (std::memcmp(bytes + at + 4, "IEND", 4) == 0) return {};
    at += 12 + std::size_t{length};
  }
  return "damaged PNG (the file ends before its last chunk)";
}

std::string megabytes(std::uint64_t bytes) {
  if (bytes < (1u << 20)) return "under 1 MB";
  return std::to_string((bytes + (1u << 20) - 1) >> 20) + " MB";
}

bool readPng(const std::string& path, int& width, int& height, std::vector<std::uint32_t>& pixels,
             std::string& why, std::uint64_t roomBytes) {
  // The file is checked before any decoder runs: only PNG (what the game ships), whole, and no
  // picture whose declared size would take more memory than any asset needs.
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) {
    why = SDL_GetError();
    return false;
  }
  const Sint64 size = SDL_RWsize(file);
  std::vector<unsigned char> bytes;
  if (size < 0 || size > MAX_PNG_BYTES) {
    why = size < 0 ? "cannot tell the file's size" : "larger than " + std::to_string(MAX_PNG_BYTES >> 20) + " MB";
  } else {
    bytes.resize(static_cast<std::size_t>(size));
    if (!bytes.empty() && SDL_RWread(file, bytes.data(), 1, bytes.size()) != bytes.size()) why = "read error";
  }
  SDL_RWclose(file);
  if (why.empty()) why = checkPngHeader(bytes.data(), bytes.size());
  if (why.empty()) {
    // What the decoded picture will take, known from the header before anything is decoded.
    const std::uint64_t w = bigEndian(bytes.data() + 16);
    const std::uint64_t h = bigEndian(bytes.data() + 20);
    if (w * h * 4 >= roomBytes) {
      why = std::to_string(w) + " x " + std::to_string(h) + " would take " + megabytes(w * h * 4) + ", not under the " +
            std::to_string(roomBytes >> 20) + " MB left for images";
    }
  }
  if (why.empty()) why = checkPngChunks(bytes.data(), bytes.size());
  if (!why.empty()) return false;
  SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* loaded = memory ? IMG_LoadPNG_RW(memory) : nullptr;
  if (memory) SDL_RWclose(memory);
  if (!loaded) {
    why = IMG_GetError();
    return false;
  }
  if (loaded->w <= 0 || loaded->h <= 0) {
    why = "empty picture (" + std::to_string(loaded->w) + " x " + std::to_string(loaded->h) + ")";
    SDL_FreeSurface(loaded);
    return false;
  }
  // Eight-bit RGBA, what every asset is, comes out of the decoder as RGBA bytes: its red and blue
  // change places on the way into the rows, in the one pass that copies them. SDL's general
  // conversion took a third of a large picture's load for that. Other layouts go through it.
  if (loaded->format->format == SDL_PIXELFORMAT_RGBA32 && !SDL_MUSTLOCK(loaded)) {
    copyRgbaRows(loaded, width, height, pixels);
    SDL_FreeSurface(loaded);
    return true;
  }
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb) {
    why = SDL_GetError();
    return false;
  }
  width = argb->w;
  height = argb->h;
  pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  SDL_LockSurface(argb);
  for (int y = 0; y < height; ++y) {
    std::memcpy(pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width),
                static_cast<const Uint8*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch,
                static_cast<std::size_t>(width) * 4);
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return true;
}

bool writePng(const std::string& path, int width, int height, const std::vector<std::uint32_t>& pixels,
              std::string& why) {
  if (width <= 0 || height <= 0 || pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    why = "empty picture";
    return false;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels.data()), width, height, 32,
                                                      width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!s) {
    why = SDL_GetError();
    return false;
  }
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) why = IMG_GetError();
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace flx::platform
