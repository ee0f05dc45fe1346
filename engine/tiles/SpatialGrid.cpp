// The broad phase of overlap tests: boxes sorted into a uniform grid over the area they cover.
#include "engine/tiles/SpatialGrid.h"

#include <algorithm>
#include <cmath>

namespace flx {

namespace {
// At most this many cells per box (plus a few), so building stays linear in the boxes even when
// they are spread thin over a large world.
constexpr double CELLS_PER_BOX = 4;
}  // namespace

void SpatialGrid::build(const std::vector<Rect>& boxes, const Rect& bounds) {
  boxes_ = boxes;
  // The grid covers what the boxes cover, inside `bounds`: a large world with its objects in one
  // corner keeps small cells.
  double left = bounds.right(), top = bounds.bottom(), right = bounds.x, bottom = bounds.y;
  double sum = 0;
  for (const Rect& b : boxes_) {
    left = std::min(left, b.x);
    top = std::min(top, b.y);
    right = std::max(right, b.right());
    bottom = std::max(bottom, b.bottom());
    sum += std::max(b.width, b.height);
  }
  left = std::max(left, bounds.x);
  top = std::max(top, bounds.y);
  right = std::max(left, std::min(right, bounds.right()));
  bottom = std::max(top, std::min(bottom, bounds.bottom()));
  bounds_ = Rect(left, top, right - left, bottom - top);
  // Cells about twice the typical box, so most boxes touch one to four cells.
  const double typical = boxes_.empty() ? 32 : sum / double(boxes_.size());
  cellSize_ = std::clamp(typical * 2, 8.0, 1024.0);
  const double maxCells = CELLS_PER_BOX * double(boxes_.size()) + 16;
  const double area = std::max(1.0, bounds_.width) * std::max(1.0, bounds_.height);
  if (area / (cellSize_ * cellSize_) > maxCells) cellSize_ = std::sqrt(area / maxCells);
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
  std::vector<int>& fill = fill_;
  fill.assign(cellStart_.begin(), cellStart_.end() - 1);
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
