// A tree, with or without its bird.
#include "ostrel/Tree.h"

#include "AssetPaths.h"
#include "ostrel/Tools.h"

namespace ostrel {

Tree::Tree(double px, double py) : flx::Sprite(px, py) {
  loadGraphic(AssetPaths::tree__png, true, 48, 64);
  animation.add("bird", {0, 1, 2, 3}, 8, true);
  animation.add("still", {0}, 8, true);
  animation.play(Tools::myRandom(0, 5) == 1 ? "bird" : "still");
}

}  // namespace ostrel
