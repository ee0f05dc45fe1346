// PNG reading and writing over SDL_image, converting to and from ARGB rows.
#include "engine/platform/ImageFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace flx::platform {

bool readPng(const std::string& path, int& width, int& height, std::vector<std::uint32_t>& pixels,
             std::string& why) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    why = IMG_GetError();
    return false;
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
