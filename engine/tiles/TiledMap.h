// A Tiled map (.tmx) read into memory: size, colours, properties, tile sets and layers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tiles/TiledGroupLayer.h"
#include "engine/tiles/TiledImageLayer.h"
#include "engine/tiles/TiledLayer.h"
#include "engine/tiles/TiledObjectLayer.h"
#include "engine/tiles/TiledProperties.h"
#include "engine/tiles/TiledTileLayer.h"
#include "engine/tiles/TiledTileset.h"

namespace flx {

// Reading never throws. Every problem (an unreadable file, broken XML, an unknown encoding, data
// of the wrong length, a number that is not one) is one trace line "tiled: FILE: PROBLEM", and
// whatever could be read is kept.
class TiledMap final {
 public:
  TiledMap() = default;
  // Reads `path`. Tile sets, templates and images are found relative to `rootPath` when it is
  // given, else relative to the map's own folder.
  explicit TiledMap(const std::string& path, const std::string& rootPath = "");
  TiledMap(TiledMap&&) noexcept;
  TiledMap& operator=(TiledMap&&) noexcept;
  ~TiledMap();

  // Replaces this map with the one in `path`. False when the file could not be read at all.
  bool load(const std::string& path, const std::string& rootPath = "");
  // The same from text in memory; `path` names it in messages and anchors relative paths.
  bool loadFromText(std::string_view xml, const std::string& path, const std::string& rootPath = "");

  // Every layer in file order, depth first: a group comes before the layers it holds.
  std::vector<TiledLayer*> allLayers() const;
  // The first layer of that name in allLayers() order, or null.
  TiledLayer* getLayer(std::string_view layerName) const;
  // The tile set a masked gid belongs to (the largest firstGID not above it), or null.
  const TiledTileset* getGidOwner(int gid) const;
  // Problems met while reading: the trace lines without their leading "tiled: ".
  const std::vector<std::string>& problems() const { return problems_; }
  // At least part of the map was read.
  bool loaded() const { return loaded_; }

  std::string path;
  std::string version;       // format version, "1.10" and so on
  std::string tiledVersion;  // the editor that wrote it
  std::string orientation = "orthogonal";
  std::string renderOrder = "right-down";
  int width = 0;       // in tiles
  int height = 0;      // in tiles
  int tileWidth = 0;   // in pixels
  int tileHeight = 0;  // in pixels
  int fullWidth = 0;   // width * tileWidth
  int fullHeight = 0;  // height * tileHeight
  bool infinite = false;
  // ARGB; 0 (transparent) when the map has no background colour.
  std::uint32_t backgroundColor = 0;
  bool hasBackgroundColor = false;
  TiledProperties properties;
  std::vector<TiledTileset> tilesets;
  std::vector<std::unique_ptr<TiledLayer>> layers;  // top level only; groups hold the rest

 private:
  friend class TmxParser;
  void clear();

  std::vector<std::string> problems_;
  bool loaded_ = false;
};

// Compares Tiled version strings part by part as numbers ("1.10" is newer than "1.9"; a
// missing part counts as 0). Negative, zero or positive like strcmp.
int compareTiledVersions(std::string_view a, std::string_view b);

}  // namespace flx
