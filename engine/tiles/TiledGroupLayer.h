// A Tiled group layer: layers (groups included) in file order.
#pragma once

#include <memory>
#include <vector>

#include "engine/tiles/TiledLayer.h"

namespace flx {

class TiledGroupLayer final : public TiledLayer {
 public:
  TiledGroupLayer() : TiledLayer(TiledLayerType::GROUP) {}

  std::vector<std::unique_ptr<TiledLayer>> layers;
};

}  // namespace flx
