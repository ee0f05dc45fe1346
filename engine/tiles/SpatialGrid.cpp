// The broad phase of overlap tests: boxes sorted into a uniform grid over the world bounds.
#include "engine/tiles/SpatialGrid.h"

#include <algorithm>
#include <cmath>

namespace flx {

namespace {
// Enough cells for thousands of objects; a larger world gets larger cells instead of more.
constexpr int MAX_CELLS_PER_SIDE = 256;
}  // namespace

void SpatialGrid::build(const std::vector<Rect>& boxes, const Rect& bounds) {
  boxes_ = boxes;
  bounds_ = bounds;
  // Cells about twice the typical box, so most boxes touch one to four cells.
  double sum = 0;
  for (const Rect& b : boxes_) sum += std::max(b.width, b.height);
  const double typical = boxes_.empty() ? 32 : sum / double(boxes_.size());
  cellSize_ = std::clamp(typical * 2, 16.0, 1024.0);
  cellSize_ = std::max({cellSize_, bounds_.width / MAX_CELLS_PER_SIDE, bounds_.height / MAX_CELLS_PER_SIDE});
  columns_ = std::max(1, static_cast<int>(std::ceil(bounds_.width / cellSize_)));
  rows_ = std::max(1, static_cast<int>(std::ceil(bounds_.height / cellSize_)));
  const std::size_t cells = std::size_t(columns_) * std::size_t(rows_);
  cellStart_.assign(cells + 1, 0);
  // Two passes: count per cell, then place, so the cells are one flat array.
  for (const Rect& b : boxes_) {
    int c0, r0, c1, r1;
    cellRange(b, c0, r0, c1, r1);
    for (int r = r0; r <= r1; ++r) {
      for (int c = c0; c <= c1; ++c) ++cellStart_[std::size_t(r) * columns_ + c + 1];
    }
  }
  for (std::size_t i = 1; i <= cells; ++i) cellStart_[i] += cellStart_[i - 1];
  cellItems_.assign(std::size_t(cellStart_[cells]), 0);
  std::vector<int> fill(cellStart_.begin(), cellStart_.end() - 1);
  for (int i = 0; i < static_cast<int>(boxes_.size()); ++i) {
    int c0, r0, c1, r1;
    cellRange(boxes_[i], c0, r0, c1, r1);
    for (int r = r0; r <= r1; ++r) {
      for (int c = c0; c <= c1; ++c) cellItems_[std::size_t(fill[std::size_t(r) * columns_ + c]++)] = i;
    }
  }
  seen_.assign(boxes_.size(), 0);
  queryStamp_ = 0;
}

void SpatialGrid::cellRange(const Rect& r, int& c0, int& r0, int& c1, int& r1) const {
  auto column = [&](double wx) {
    return std::clamp(static_cast<int>(std::floor((wx - bounds_.x) / cellSize_)), 0, columns_ - 1);
  };
  auto row = [&](double wy) {
    return std::clamp(static_cast<int>(std::floor((wy - bounds_.y) / cellSize_)), 0, rows_ - 1);
  };
  c0 = column(r.x);
  c1 = column(r.right());
  r0 = row(r.y);
  r1 = row(r.bottom());
}

void SpatialGrid::query(const Rect& area, std::vector<int>& out) {
  out.clear();
  if (++queryStamp_ == 0) {
    std::fill(seen_.begin(), seen_.end(), 0);
    queryStamp_ = 1;
  }
  int c0, r0, c1, r1;
  cellRange(area, c0, r0, c1, r1);
  for (int r = r0; r <= r1; ++r) {
    for (int c = c0; c <= c1; ++c) {
      const std::size_t cell = std::size_t(r) * columns_ + c;
      for (int k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
        const int i = cellItems_[std::size_t(k)];
        if (seen_[std::size_t(i)] == queryStamp_) continue;
        seen_[std::size_t(i)] = queryStamp_;
        if (boxes_[std::size_t(i)].overlaps(area)) out.push_back(i);
      }
    }
  }
  std::sort(out.begin(), out.end());
}

}  // namespace flx
