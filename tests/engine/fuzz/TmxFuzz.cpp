// libFuzzer entry for the Tiled reader: any bytes must load or fail without a crash or a leak.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/tiles/TiledMap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    flx::log::setEcho(false);
    return true;
  }();
  (void)quiet;
  flx::log::clear();
  flx::TiledMap map;
  map.loadFromText(std::string_view(reinterpret_cast<const char*>(data), size),
                   "tests/engine/fixtures/tiles/fuzz.tmx");
  return 0;
}
