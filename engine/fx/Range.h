// Value ranges for effects: a min..max pair, and a pair of them for birth and death values.
#pragma once

namespace flx {

template <typename T>
struct Range {
  T min{};
  T max{};

  void set(T value) { min = max = value; }
  void set(T lo, T hi) {
    min = lo;
    max = hi;
  }
};

// What a particle starts with (picked from `start`) and ends with (picked from `end`). Setting
// only the start range makes the end range equal to it, and an end range equal to the start
// range means the particle keeps its birth value all its life.
template <typename T>
struct RangeBounds {
  Range<T> start;
  Range<T> end;

  RangeBounds() = default;
  explicit RangeBounds(T value) { set(value); }
  RangeBounds(T lo, T hi) { set(lo, hi); }

  void set(T value) { set(value, value); }
  void set(T startMin, T startMax) {
    start.set(startMin, startMax);
    end = start;
  }
  void set(T startMin, T startMax, T endMin, T endMax) {
    start.set(startMin, startMax);
    end.set(endMin, endMax);
  }
};

}  // namespace flx
