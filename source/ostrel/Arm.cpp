// The arm base: the image and the name.
#include "ostrel/Arm.h"

#include "AssetPaths.h"

namespace ostrel {

Arm::Arm(std::string_view graphic) : flx::Sprite(0, 0) {
  loadGraphic(graphic.empty() ? AssetPaths::sword_arm__png : graphic);
}

}  // namespace ostrel
