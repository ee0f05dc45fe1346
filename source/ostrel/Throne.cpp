// The throne.
#include "ostrel/Throne.h"

#include "AssetPaths.h"

namespace ostrel {

Throne::Throne(double px, double py) : flx::Sprite(px, py, AssetPaths::throne__png) {}

}  // namespace ostrel
