// A torch and its flickering flame.
#include "ostrel/Torch.h"

#include "AssetPaths.h"

namespace ostrel {

Torch::Torch(double px, double py) : flx::Sprite(px, py) {
  loadGraphic(AssetPaths::torch__png, true, 16, 16);
  animation.add("flame", {0, 1, 2, 3}, 8, true);
  animation.play("flame");
}

}  // namespace ostrel
