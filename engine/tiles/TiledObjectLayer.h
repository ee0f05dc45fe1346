// A Tiled object layer: its objects in file order.
#pragma once

#include <vector>

#include "engine/tiles/TiledLayer.h"
#include "engine/tiles/TiledObject.h"

namespace flx {

class TiledObjectLayer final : public TiledLayer {
 public:
  TiledObjectLayer() : TiledLayer(TiledLayerType::OBJECT) {}

  std::vector<TiledObject> objects;
};

}  // namespace flx
