// One object of a Tiled object layer as the game reads it: whole-pixel box, name, type, gid.
#pragma once

#include <string>
#include <vector>

#include "engine/tiles/TiledProperties.h"

namespace flx {

class TiledObjectLayer;

struct TiledObject {
  enum class Shape { RECTANGLE, ELLIPSE, POINT, POLYGON, POLYLINE, TEXT, TILE };

  int id = 0;
  // Whole pixels, fractions dropped towards zero; width and height are 0 when the file has none.
  // A tile object's (x, y) is its image's bottom-left corner, as Tiled writes it.
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  std::string name;
  // `type` (or `class`), else the template's, else the layer's "defaultType" property, else "".
  std::string type;
  int gid = -1;  // -1 when this is not a tile object; flip bits masked off
  bool flippedHorizontally = false;
  bool flippedVertically = false;
  double angle = 0;  // degrees, clockwise
  bool visible = true;
  Shape shape = Shape::RECTANGLE;
  std::vector<double> points;  // polygon and polyline corners: x0, y0, x1, y1, ... from (x, y)
  std::string templatePath;    // resolved path of the .tx it was made from, if any
  TiledProperties properties;
  TiledObjectLayer* layer = nullptr;
};

}  // namespace flx
