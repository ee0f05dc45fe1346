// Where Jim can go in a level: his 16 x 30 body walked, jumped and dropped frame by frame over the
// collide layer, and carried up and down its ladders, with the game's own numbers.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class RouteFinder final {
 public:
  static constexpr int T = 16;
  // Floor division for tile numbers of coordinates that may be negative.
  static constexpr int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
  static constexpr int BODY_W = 16;
  static constexpr int BODY_H = 30;
  static constexpr int STEP = 8;  // horizontal resolution of places, in pixels
  // A climb ends with the feet one tile below the ladder's top.
  static constexpr int LADDER_TOP_REACH = 16;

  struct Rect {
    int x, y, w, h;
  };
  // A place is the body's left edge and the height of its feet; a ladder spot stands for being
  // anywhere on that ladder.
  struct Spot {
    bool ladder = false;
    int x = 0;     // or the ladder's index
    int feet = 0;  // unused for a ladder
    bool operator==(const Spot& o) const { return ladder == o.ladder && x == o.x && feet == o.feet; }
  };
  struct SpotHash {
    std::size_t operator()(const Spot& s) const {
      return (static_cast<std::size_t>(s.x) * 1000003u) ^ (static_cast<std::size_t>(s.feet) * 31u) ^ (s.ladder ? 7u : 0u);
    }
  };
  using Spots = std::unordered_set<Spot, SpotHash>;

  // `solid(column, row)` tells a collide cell; the map is `width` x `height` tiles.
  RouteFinder(std::function<bool(int, int)> solid, int width, int height, std::vector<Rect> ladders);

  bool isSolid(int column, int row) const { return solid_(column, row); }
  // A body with its top-left at (x, y) overlaps a solid cell or leaves the map sideways.
  bool blocked(double x, double y) const;
  // The first solid cell under such a body, for messages.
  std::optional<std::pair<int, int>> blockingCell(double x, double y) const;
  bool standable(int x, int feet) const;
  std::vector<int> laddersAt(double x, double feet) const;
  // Flies the body until it lands or catches a ladder (when `catchLadders`); nothing off the map.
  std::optional<Spot> fly(double x, double y, double vx, double vy, bool catchLadders = true) const;
  // Where the climb of ladder i ends, or nothing when the body does not fit there.
  std::optional<Spot> ladderTop(int i) const;
  // Every spot reached from `starts`.
  Spots reach(const std::vector<Spot>& starts);
  static bool touches(const Spot& spot, const Rect& rect);

  const std::vector<Rect>& ladders() const { return ladders_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  const Spots& neighbours(const Spot& spot);
  Spots ladderPlaces(int i) const;

  std::function<bool(int, int)> solid_;
  int width_;
  int height_;
  std::vector<Rect> ladders_;
  std::unordered_map<Spot, Spots, SpotHash> memo_;
};
