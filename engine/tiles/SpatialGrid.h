// The broad phase of overlap tests: boxes sorted into a uniform grid over the area they cover.
// Its buffers are kept from one build to the next.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Rect.h"

namespace flx {

class SpatialGrid final {
 public:
  // Sorts `boxes` into cells covering their extent within `bounds` (boxes reaching outside land
  // in the edge cells). Cell size follows the boxes' sizes.
  void build(const std::vector<Rect>& boxes, const Rect& bounds);
  // Indices of the boxes that share a cell with `area` and overlap it, ascending.
  void query(const Rect& area, std::vector<int>& out);

 private:
  void cellRange(const Rect& r, int& c0, int& r0, int& c1, int& r1) const;

  Rect bounds_;
  double cellSize_ = 64;
  int columns_ = 0;
  int rows_ = 0;
  std::vector<Rect> boxes_;
  std::vector<int> cellStart_;  // columns * rows + 1 offsets into cellItems_
  std::vector<int> cellItems_;
  std::vector<int> fill_;
  std::vector<std::uint32_t> seen_;  // per box: the query that last reported it
  std::uint32_t queryStamp_ = 0;
};

}  // namespace flx
