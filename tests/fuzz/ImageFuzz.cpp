// Image loading through the asset library under fuzzing: the bytes are written as an image asset
// and loaded into a bitmap cache. Whatever they hold, a picture or the placeholder comes back, of
// a size the game takes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/gfx/BitmapCache.h"
#include "engine/gfx/ImageFile.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string& dir = []() -> const std::string& {
    flx::log::setEcho(false);
    const std::string& d = qhfuzz::scratchDir("image");
    std::filesystem::create_directories(d + "images");
    flx::assets::setRoot(d);
    return d;
  }();
  flx::log::clear();
  flx::assets::forgetReports();
  qhfuzz::writeFile(dir + "images/fuzz.png", std::string_view(reinterpret_cast<const char*>(data), size));
  flx::BitmapCache cache;
  const flx::BitmapPtr b = cache.load("images/fuzz.png");
  if (!b || b->empty()) qhfuzz::fail("no picture and no placeholder");
  const auto side = static_cast<std::uint32_t>(flx::platform::MAX_IMAGE_SIDE);
  if (static_cast<std::uint32_t>(b->width()) > side || static_cast<std::uint32_t>(b->height()) > side) {
    qhfuzz::fail("a picture larger than the game takes");
  }
  if (flx::log::lines().size() > 1) qhfuzz::fail("more than one line for one file");
  return 0;
}
