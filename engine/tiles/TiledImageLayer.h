// A Tiled image layer: read so a map that has one still loads; the game draws none.
#pragma once

#include <string>

#include "engine/tiles/TiledLayer.h"

namespace flx {

class TiledImageLayer final : public TiledLayer {
 public:
  TiledImageLayer() : TiledLayer(TiledLayerType::IMAGE) {}

  std::string imagePath;  // resolved against the map folder; "" when the layer has no image
  bool repeatX = false;
  bool repeatY = false;
};

}  // namespace flx
