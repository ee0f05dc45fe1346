// The map reader under fuzzing. One input is up to three files, split at "<!--file-->": the map,
// then sets/set.tsx (an external tile set) and sets/tpl.tx (an object template), so the reader's
// paths through both are reachable. Any bytes must load or fail with reports, never crash, and
// what loads must be consistent.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/tiles/TiledMap.h"
#include "engine/tiles/TmxParser.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string& dir = [] () -> const std::string& {
    flx::log::setEcho(false);
    const std::string& d = qhfuzz::scratchDir("map");
    std::filesystem::create_directories(d + "sets");
    return d;
  }();
  flx::log::clear();
  const auto parts = qhfuzz::sections(std::string_view(reinterpret_cast<const char*>(data), size), "<!--file-->");
  const char* const extra[] = {"sets/set.tsx", "sets/tpl.tx"};
  for (std::size_t i = 0; i < 2; ++i) {
    const std::string path = dir + extra[i];
    if (i + 1 < parts.size()) {
      qhfuzz::writeFile(path, parts[i + 1]);
    } else {
      std::error_code ec;
      std::filesystem::remove(path, ec);
    }
  }
  flx::TiledMap map;
  map.loadFromText(parts[0], dir + "fuzz.tmx");
  for (const flx::TiledLayer* layer : map.allLayers()) {
    if (layer->type != flx::TiledLayerType::TILE) continue;
    const auto* tiles = static_cast<const flx::TiledTileLayer*>(layer);
    if (tiles->width < 0 || tiles->height < 0 ||
        tiles->tileArray.size() != std::size_t(tiles->width) * std::size_t(tiles->height) ||
        tiles->flips.size() != tiles->tileArray.size()) {
      qhfuzz::fail("a tile layer does not hold width x height cells");
    }
  }
  if (map.problems().size() > std::size_t(flx::TmxParser::MAX_REPORTS)) qhfuzz::fail("more reports than the cap");
  return 0;
}
