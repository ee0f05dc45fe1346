// Where Jim can go in a level, flown frame by frame with the game's numbers.
#include "RouteFinder.h"

#include <cmath>
#include <deque>

#include "ostrel/Character.h"
#include "ostrel/Player.h"

namespace {

// Finds where the body can get to by a breadth-first search over spots, which are standing places
// on an 8 px grid or whole ladders. reach() drives the search and neighbours() supplies the edges:
// steps, drops, jumps, and ladders caught or left. Drops and jumps are simulated by fly() one
// frame at a time, with blocked() and standable() testing the body against the collide cells.
// Edges are memoised per spot, so later searches on the same object reuse them, and `solid` must
// keep giving the same answers.
constexpr double GRAVITY = ostrel::Character::GRAVITY;
constexpr double JUMP = ostrel::Player::JUMP_VELOCITY;
// A jump lifts the body this far before it flies, as the player's jump does.
constexpr double JUMP_LIFT = 4;
// Walking speeds tried for every jump and drop, px/s; the first is the player's top speed.
constexpr double SPEEDS[] = {200, 150, 100, 60, 30, 0};
constexpr double DT = 1.0 / 60;

int tileOf(double v) { return RouteFinder::floorDiv(static_cast<int>(v), RouteFinder::T); }
// Never negative for a positive b, unlike the plain remainder: floorMod(-3, 8) is 5.
int floorMod(int a, int b) { return ((a % b) + b) % b; }

}  // namespace

RouteFinder::RouteFinder(std::function<bool(int, int)> solid, int width, int height, std::vector<Rect> ladders)
    : solid_(std::move(solid)), width_(width), height_(height), ladders_(std::move(ladders)) {}

std::optional<std::pair<int, int>> RouteFinder::blockingCell(double x, double y) const {
  const int x0 = tileOf(x);
  // The 0.001 keeps a body that only touches the next tile out of it: at x = 16 the right edge is
  // 31.999, so column 1 alone is tested, not column 2.
  const int x1 = tileOf(x + BODY_W - 0.001);
  // Everything above the map reads as row -1, because the cast in tileOf cuts toward zero and
  // would turn -0.5 into row 0.
  const int y0 = y >= 0 ? tileOf(y) : -1;
  const int y1 = tileOf(y + BODY_H - 0.001);
  for (int cy = y0; cy <= y1; ++cy) {
    for (int cx = x0; cx <= x1; ++cx) {
      if (solid_(cx, cy)) return std::make_pair(cx, cy);
    }
  }
  return std::nullopt;
}

bool RouteFinder::blocked(double x, double y) const {
  // Only the sides are closed here; above and below the map, `solid` decides.
  if (x < 0 || x + BODY_W > width_ * T) return true;
  return blockingCell(x, y).has_value();
}

bool RouteFinder::standable(int px, int feet) const {
  // Feet rest only on a tile boundary. With feet at 64 the body fills 34 to 64, rows 2 and 3, and
  // the floor looked for is row 4.
  if (floorMod(feet, T) != 0 || blocked(px, feet - BODY_H)) return false;
  const int row = floorDiv(feet, T);
  for (int cx = floorDiv(px, T); cx <= floorDiv(px + BODY_W - 1, T); ++cx) {
    if (solid_(cx, row)) return true;
  }
  return false;
}

std::vector<int> RouteFinder::laddersAt(double px, double feet) const {
  std::vector<int> out;
  const double y = feet - BODY_H;
  for (std::size_t i = 0; i < ladders_.size(); ++i) {
    const Rect& l = ladders_[i];
    if (px < l.x + l.w && px + BODY_W > l.x && y < l.y + l.h && y + BODY_H > l.y) out.push_back(static_cast<int>(i));
  }
  return out;
}

std::optional<RouteFinder::Spot> RouteFinder::fly(double x, double y, double vx, double vy, bool catchLadders) const {
  // At most 360 frames, six seconds of flight; a body still in the air then counts as landing
  // nowhere.
  for (int frame = 0; frame < 60 * 6; ++frame) {
    vy += GRAVITY * DT;
    const double nx = x + vx * DT;
    // The axes move one after the other, so a body that hits a wall keeps falling along it. Its
    // sideways speed is gone for the rest of the flight.
    if (blocked(nx, y)) {
      vx = 0;
    } else {
      x = nx;
    }
    const double ny = y + vy * DT;
    if (blocked(x, ny)) {
      if (vy > 0) {
        // The feet have sunk into the floor tile, so they go back to its top edge: 67.2 becomes
        // 64.
        const int feet = floorDiv(static_cast<int>(ny + BODY_H), T) * T;
        // Round half to even, so the places found match the ones a walk reaches.
        const int px = static_cast<int>(std::nearbyint(x / STEP)) * STEP;
        // Snapping to the grid can shift the body up to 4 px, off a ledge or into a wall, so the
        // places on either side are tried too. For x = 100, 12.5 rounds to 12 and the order is 96,
        // 88, 104.
        for (int cand : {px, px - STEP, px + STEP}) {
          if (standable(cand, feet)) return Spot{false, cand, feet};
        }
        return std::nullopt;
      }
      vy = 0;
    } else {
      y = ny;
    }
    if (catchLadders) {
      const std::vector<int> grabbed = laddersAt(x, y + BODY_H);
      if (!grabbed.empty()) return Spot{true, grabbed.front(), 0};
    }
    if (y > height_ * T) return std::nullopt;
  }
  return std::nullopt;
}

std::optional<RouteFinder::Spot> RouteFinder::ladderTop(int i) const {
  const Rect& l = ladders_[static_cast<std::size_t>(i)];
  const int px = l.x;
  const int feet = l.y + LADDER_TOP_REACH;
  if (blocked(px, feet - BODY_H)) return std::nullopt;
  return Spot{false, px, feet};
}

RouteFinder::Spots RouteFinder::ladderPlaces(int i) const {
  const Rect& l = ladders_[static_cast<std::size_t>(i)];
  Spots places;
  if (auto top = ladderTop(i)) places.insert(*top);
  // Runs past the ladder's foot because a body standing below it can still overlap it. For a
  // ladder from 64 to 112 the feet tried are 64 to 128; laddersAt drops 64, which only touches the
  // top, and keeps 128, whose head is at 98.
  for (int feet = floorDiv(l.y, T) * T; feet < floorDiv(l.y + l.h, T) * T + 2 * T; feet += T) {
    // Starts at the first grid place that overlaps the ladder: for l.x = 100 that is 100 - 16 + 8
    // - 4 = 88, whose right edge is 104.
    for (int px = l.x - BODY_W + STEP - floorMod(l.x, STEP); px < l.x + l.w; px += STEP) {
      if (px < 0 || !standable(px, feet)) continue;
      for (int on : laddersAt(px, feet)) {
        if (on == i) places.insert(Spot{false, px, feet});
      }
    }
  }
  return places;
}

const RouteFinder::Spots& RouteFinder::neighbours(const Spot& spot) {
  if (auto it = memo_.find(spot); it != memo_.end()) return it->second;
  Spots out;
  if (spot.ladder) {
    out = ladderPlaces(spot.x);
  } else {
    const int px = spot.x;
    const int feet = spot.feet;
    const int y = feet - BODY_H;
    const std::vector<int> on = laddersAt(px, feet);
    for (int i : on) out.insert(Spot{true, i, 0});
    const bool standing = standable(px, feet);
    for (int d : {-1, 1}) {
      const int nx = px + d * STEP;
      if (blocked(nx, y)) continue;
      // A step needs floor or a ladder at the same height; otherwise the body walks off the edge
      // and falls, once for each speed.
      if (standable(nx, feet) || !laddersAt(nx, feet).empty()) {
        out.insert(Spot{false, nx, feet});
      } else {
        for (double s : SPEEDS) {
          if (auto land = fly(nx, y, d * s, 0)) out.insert(*land);
        }
      }
    }
    // No jumping while on a ladder.
    if (standing && on.empty() && !blocked(px, y - JUMP_LIFT)) {
      for (double s : SPEEDS) {
        for (int d : {-1, 1}) {
          // Straight up is the same flight for both directions, so it is flown once.
          if (s == 0 && d == -1) continue;
          if (auto land = fly(px, y - JUMP_LIFT, d * s, -JUMP)) out.insert(*land);
        }
      }
    }
  }
  out.erase(spot);
  return memo_.emplace(spot, std::move(out)).first->second;
}

RouteFinder::Spots RouteFinder::reach(const std::vector<Spot>& starts) {
  Spots seen(starts.begin(), starts.end());
  std::deque<Spot> todo(starts.begin(), starts.end());
  while (!todo.empty()) {
    const Spot s = todo.front();
    todo.pop_front();
    // Copied: visiting a neighbour may grow the memo and move what it holds.
    const Spots next = neighbours(s);
    for (const Spot& n : next) {
      // A spot is queued only when first seen, which ends the search even though spots lead back
      // to each other.
      if (seen.insert(n).second) todo.push_back(n);
    }
  }
  return seen;
}

bool RouteFinder::touches(const Spot& spot, const Rect& r) {
  if (spot.ladder) return false;
  const int by = spot.feet - BODY_H;
  return spot.x < r.x + r.w && spot.x + BODY_W > r.x && by < r.y + r.h && by + BODY_H > r.y;
}
