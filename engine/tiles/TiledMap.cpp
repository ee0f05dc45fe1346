// A Tiled map (.tmx) read into memory: size, colours, properties, tile sets and layers.
#include "engine/tiles/TiledMap.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/tiles/TmxParser.h"

namespace flx {

namespace {

// Reading goes from load, which fetches the file's text, to loadFromText, which empties the map
// and hands it to a TmxParser to fill. The map owns its top-level layers and each group owns its
// own, so collect flattens that tree recursively into plain pointers, a group ahead of its
// contents. Name lookup and moving both walk this list. The pointers own nothing and are valid
// only while the map keeps those layers.
void collect(const std::vector<std::unique_ptr<TiledLayer>>& from, std::vector<TiledLayer*>& into) {
  for (const auto& layer : from) {
    into.push_back(layer.get());
    if (layer->type == TiledLayerType::GROUP) {
      collect(static_cast<const TiledGroupLayer&>(*layer).layers, into);
    }
  }
}

}  // namespace

TiledMap::TiledMap(const std::string& mapPath, const std::string& rootPath) { load(mapPath, rootPath); }

TiledMap::TiledMap(TiledMap&& other) noexcept { *this = std::move(other); }

TiledMap& TiledMap::operator=(TiledMap&& other) noexcept {
  // Without this test a self-move would reach other.clear() and wipe the map.
  if (this == &other) return *this;
  path = std::move(other.path);
  version = std::move(other.version);
  tiledVersion = std::move(other.tiledVersion);
  orientation = std::move(other.orientation);
  renderOrder = std::move(other.renderOrder);
  width = other.width;
  height = other.height;
  tileWidth = other.tileWidth;
  tileHeight = other.tileHeight;
  fullWidth = other.fullWidth;
  fullHeight = other.fullHeight;
  infinite = other.infinite;
  backgroundColor = other.backgroundColor;
  hasBackgroundColor = other.hasBackgroundColor;
  properties = std::move(other.properties);
  tilesets = std::move(other.tilesets);
  layers = std::move(other.layers);
  problems_ = std::move(other.problems_);
  loaded_ = other.loaded_;
  // The layers point back at their map.
  for (TiledLayer* layer : allLayers()) layer->map = this;
  // Numbers and flags were copied, not moved, so the source is reset to an empty map instead of
  // still claiming a size and loaded_.
  other.clear();
  return *this;
}

TiledMap::~TiledMap() = default;

void TiledMap::clear() {
  path.clear();
  version.clear();
  tiledVersion.clear();
  orientation = "orthogonal";
  renderOrder = "right-down";
  width = height = tileWidth = tileHeight = fullWidth = fullHeight = 0;
  infinite = false;
  backgroundColor = 0;
  hasBackgroundColor = false;
  properties = TiledProperties();
  tilesets.clear();
  layers.clear();
  problems_.clear();
  loaded_ = false;
}

bool TiledMap::load(const std::string& mapPath, const std::string& rootPath) {
  std::string text;
  std::string reason;
  if (!TmxParser::readFile(mapPath, text, reason)) {
    // A failed read also discards the previous map; the path and problem are set afterwards
    // because clear() erases both.
    clear();
    path = mapPath;
    problems_.push_back(mapPath + ": cannot read the file (" + reason + ")");
    log::trace("tiled: " + problems_.back());
    return false;
  }
  return loadFromText(text, mapPath, rootPath);
}

bool TiledMap::loadFromText(std::string_view xml, const std::string& mapPath, const std::string& rootPath) {
  clear();
  path = mapPath;
  TmxParser parser(*this, rootPath);
  parser.parse(xml);
  parser.finish();
  // clear() left loaded_ false, so true here comes from the parser.
  return loaded_;
}

std::vector<TiledLayer*> TiledMap::allLayers() const {
  std::vector<TiledLayer*> all;
  collect(layers, all);
  return all;
}

TiledLayer* TiledMap::getLayer(std::string_view layerName) const {
  for (TiledLayer* layer : allLayers()) {
    if (layer->name == layerName) return layer;
  }
  return nullptr;
}

const TiledTileset* TiledMap::getGidOwner(int gid) const {
  const TiledTileset* owner = nullptr;
  if (gid <= 0) return nullptr;
  for (const TiledTileset& set : tilesets) {
    // Tile sets may be in any order. With firstGIDs 1 and 101, gid 100 gives the first and 101 the
    // second; on equal firstGIDs the later entry wins. A gid beyond a set's last tile is not
    // rejected here.
    if (set.firstGID <= gid && (owner == nullptr || set.firstGID >= owner->firstGID)) owner = &set;
  }
  return owner;
}

int compareTiledVersions(std::string_view a, std::string_view b) {
  auto next = [](std::string_view& s) {
    long long part = 0;
    std::size_t dot = s.find('.');
    const std::string_view digits = s.substr(0, dot);
    // Text without leading digits leaves part at 0.
    std::from_chars(digits.data(), digits.data() + digits.size(), part);
    s = dot == std::string_view::npos ? std::string_view{} : s.substr(dot + 1);
    return part;
  };
  // Runs until both strings are used up, so "1" equals "1.0", while "1.10" against "1.9" ties on 1
  // and then returns 1 for 10 over 9.
  while (!a.empty() || !b.empty()) {
    const long long pa = next(a);
    const long long pb = next(b);
    if (pa != pb) return pa < pb ? -1 : 1;
  }
  return 0;
}

}  // namespace flx
