// The part every layer of a Tiled map shares: kind, name, offsets, opacity and properties.
#pragma once

#include <string>

#include "engine/tiles/TiledProperties.h"

namespace flx {

class TiledMap;
class TiledGroupLayer;

enum class TiledLayerType { TILE, OBJECT, IMAGE, GROUP };

class TiledLayer {
 public:
  TiledLayer(const TiledLayer&) = delete;
  TiledLayer& operator=(const TiledLayer&) = delete;
  virtual ~TiledLayer() = default;

  TiledLayerType type;
  int id = 0;
  std::string name;
  // Already combined with every enclosing group: offsets add, opacity and parallax multiply,
  // and a hidden group hides what it holds.
  double offsetX = 0;
  double offsetY = 0;
  double opacity = 1;
  double parallaxX = 1;
  double parallaxY = 1;
  bool visible = true;
  TiledProperties properties;
  TiledMap* map = nullptr;
  TiledGroupLayer* parent = nullptr;  // the enclosing group, if any

 protected:
  explicit TiledLayer(TiledLayerType kind) : type(kind) {}
};

}  // namespace flx
