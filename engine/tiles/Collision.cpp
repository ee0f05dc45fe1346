// Overlap and collide between objects, groups (nested) and tilemaps, and the separation rule.
#include "engine/tiles/Collision.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Globals.h"
#include "engine/core/Group.h"
#include "engine/tiles/SpatialGrid.h"
#include "engine/tiles/Tilemap.h"

namespace flx {

namespace {

// How far beyond this frame's movement two boxes may already overlap and still be pushed
// apart; deeper overlaps are left alone (they did not come from this frame's motion).
constexpr double OVERLAP_BIAS = 4;
// Up to this many pairs (one set's size times the other's) testing every pair is cheaper than
// sorting into the grid; bench_collision puts the cross-over between 100 and 400 pairs.
constexpr std::size_t BRUTE_FORCE_PAIRS = 256;

G::BroadPhase broadPhaseMode = G::BroadPhase::MEASURED;

struct Entry {
  Object* object;
  Tilemap* tilemap;  // the same object when it is a tilemap
  Rect box;          // collide: swept from last to current position; overlap: where it is now
};

Rect hullOf(const Object& o) {
  const double left = std::min(o.x, o.last.x);
  const double top = std::min(o.y, o.last.y);
  return {left, top, std::max(o.x, o.last.x) - left + o.width, std::max(o.y, o.last.y) - top + o.height};
}

// Collide looks at the whole way an object moved this frame, so that nothing fast slips past.
// Overlap looks only at where things are: an object just placed somewhere (setPosition leaves
// `last` behind) must not touch everything between its old place and its new one.
Rect boxOf(const Object& o, bool swept) { return swept ? hullOf(o) : o.getHitbox(); }

void gather(Basic* basic, bool swept, std::vector<Entry>& out) {
  if (basic == nullptr || !basic->exists) return;
  if (auto* group = dynamic_cast<Group*>(basic)) {
    // Indexing, not iterators: a member's callback elsewhere may add to the group.
    for (std::size_t i = 0; i < group->members().size(); ++i) gather(group->members()[i], swept, out);
    return;
  }
  auto* object = dynamic_cast<Object*>(basic);
  if (object == nullptr) return;
  const Rect box = boxOf(*object, swept);
  const Rect& world = G::worldBounds;
  // At least partly inside the world bounds (a box of size 0 counts by its position).
  if (box.right() < world.x || box.x > world.right() || box.bottom() < world.y || box.y > world.bottom()) return;
  out.push_back({object, dynamic_cast<Tilemap*>(object), box});
}

struct TileHit {
  int column;
  int row;
  Sides sides;
  int order;  // as the map listed it: ties keep that order
};

// Working buffers kept between calls, so a steady frame allocates nothing. A callback may call
// overlap or collide again; each nesting depth has its own set.
struct Scratch {
  // Room for a level's crowds from the start, so the buffers do not grow during play.
  static constexpr std::size_t ROOM = 256;
  Scratch() {
    first.reserve(ROOM);
    second.reserve(ROOM);
    found.reserve(ROOM);
    candidates.reserve(ROOM);
  }
  std::vector<Entry> first;
  std::vector<Entry> second;
  std::vector<Rect> boxes;
  std::vector<int> gridToIndex;
  std::vector<int> tilemaps;
  std::vector<int> found;
  std::vector<int> candidates;
  SpatialGrid grid;
};
std::vector<std::unique_ptr<Scratch>> scratchSets;
std::size_t scratchDepth = 0;

class ScratchLease final {
 public:
  ScratchLease() {
    if (scratchDepth == scratchSets.size()) scratchSets.push_back(std::make_unique<Scratch>());
    scratch_ = scratchSets[scratchDepth++].get();
  }
  ~ScratchLease() { --scratchDepth; }
  ScratchLease(const ScratchLease&) = delete;
  ScratchLease& operator=(const ScratchLease&) = delete;
  Scratch& operator*() const { return *scratch_; }

 private:
  Scratch* scratch_;
};

// Tiles under one sweep; separation never calls out of the engine, so one buffer serves.
std::vector<TileHit> tileHits = [] {
  std::vector<TileHit> v;
  v.reserve(64);
  return v;
}();

// One axis of separation against the solid tiles under the swept box, nearest first, so the
// first wall met stops the object even when the frame's step is longer than a tile.
bool separateFromTiles(Object& object, const Tilemap& map, bool xAxis) {
  const double delta = xAxis ? object.x - object.last.x : object.y - object.last.y;
  if (delta == 0) return false;
  const Rect sweep = xAxis ? Rect(std::min(object.x, object.last.x), object.last.y, object.width + std::abs(delta),
                                  object.height)
                           : Rect(object.x, std::min(object.y, object.last.y), object.width,
                                  object.height + std::abs(delta));
  std::vector<TileHit>& tiles = tileHits;
  tiles.clear();
  map.forEachSolidTile(sweep, [&](int c, int r, Sides s) {
    tiles.push_back({c, r, s, static_cast<int>(tiles.size())});
    return true;
  });
  if (tiles.empty()) return false;
  std::sort(tiles.begin(), tiles.end(), [&](const TileHit& a, const TileHit& b) {
    const int ka = xAxis ? a.column : a.row;
    const int kb = xAxis ? b.column : b.row;
    if (ka != kb) return delta > 0 ? ka < kb : ka > kb;
    return a.order < b.order;
  });
  bool moved = false;
  Object tile;
  tile.immovable = true;
  for (const TileHit& t : tiles) {
    const Rect box = map.tileRect(t.column, t.row);
    tile.setPosition(box.x, box.y);
    tile.last.set(box.x, box.y);
    tile.setSize(box.width, box.height);
    tile.allowCollisions = t.sides;
    tile.velocity.set(0, 0);
    moved = (xAxis ? separateX(object, tile) : separateY(object, tile)) || moved;
  }
  return moved;
}

bool collideWithTilemap(Object& object, Tilemap& map) {
  if (!object.solid || !map.solid || object.allowCollisions == Object::NONE) return false;
  const bool x = separateFromTiles(object, map, true);
  const bool y = separateFromTiles(object, map, false);
  return x || y;
}

bool overlapsTilemap(const Object& object, const Tilemap& map) {
  bool found = false;
  map.forEachSolidTile(object.getHitbox(), [&](int, int, Sides) {
    found = true;
    return false;
  });
  return found;
}

bool testPair(Entry& e1, Entry& e2, const NotifyCallback& notify, const ProcessCallback& process, bool separating) {
  Object* o1 = e1.object;
  Object* o2 = e2.object;
  // Callbacks of earlier pairs may have ended either object.
  if (o1 == o2 || !o1->exists || !o2->exists) return false;
  bool hit = false;
  if (e1.tilemap && e2.tilemap) return false;
  if (e1.tilemap || e2.tilemap) {
    Object& body = e1.tilemap ? *o2 : *o1;
    Tilemap& map = e1.tilemap ? *e1.tilemap : *e2.tilemap;
    hit = separating ? collideWithTilemap(body, map) : overlapsTilemap(body, map);
  } else {
    if (!boxOf(*o1, separating).overlaps(boxOf(*o2, separating))) return false;
    hit = separating ? separate(*o1, *o2) : true;
  }
  if (hit && process) hit = process(o1, o2);
  if (hit && notify) notify(o1, o2);
  return hit;
}

bool run(Basic* a, Basic* b, const NotifyCallback& notify, const ProcessCallback& process, bool separating) {
  const bool self = b == nullptr || b == a;
  const ScratchLease lease;
  Scratch& scratch = *lease;
  std::vector<Entry>& first = scratch.first;
  first.clear();
  gather(a, separating, first);
  std::vector<Entry>& second = scratch.second;
  second.clear();
  if (!self) gather(b, separating, second);
  std::vector<Entry>& other = self ? first : second;
  if (first.empty() || other.empty()) return false;

  bool any = false;
  const std::size_t pairs = first.size() * other.size();
  const bool bruteForce = broadPhaseMode == G::BroadPhase::BRUTE_FORCE ||
                          (broadPhaseMode == G::BroadPhase::MEASURED && pairs <= BRUTE_FORCE_PAIRS);
  if (bruteForce) {
    for (std::size_t i = 0; i < first.size(); ++i) {
      for (std::size_t j = self ? i + 1 : 0; j < other.size(); ++j) {
        any = testPair(first[i], other[j], notify, process, separating) || any;
      }
    }
    return any;
  }
  // Sort the second set into a grid; tilemaps stay out of it (they span the world) and are
  // offered to every object.
  std::vector<Rect>& boxes = scratch.boxes;
  std::vector<int>& gridToIndex = scratch.gridToIndex;
  std::vector<int>& tilemaps = scratch.tilemaps;
  boxes.clear();
  gridToIndex.clear();
  tilemaps.clear();
  for (int j = 0; j < static_cast<int>(other.size()); ++j) {
    if (other[std::size_t(j)].tilemap) {
      tilemaps.push_back(j);
    } else {
      boxes.push_back(other[std::size_t(j)].box);
      gridToIndex.push_back(j);
    }
  }
  SpatialGrid& grid = scratch.grid;
  grid.build(boxes, G::worldBounds);
  std::vector<int>& found = scratch.found;
  std::vector<int>& candidates = scratch.candidates;
  for (std::size_t i = 0; i < first.size(); ++i) {
    grid.query(first[i].box, found);
    candidates.clear();
    for (int k : found) candidates.push_back(gridToIndex[std::size_t(k)]);
    if (!first[i].tilemap) candidates.insert(candidates.end(), tilemaps.begin(), tilemaps.end());
    std::sort(candidates.begin(), candidates.end());
    for (int j : candidates) {
      if (self && j <= static_cast<int>(i)) continue;
      any = testPair(first[i], other[std::size_t(j)], notify, process, separating) || any;
    }
  }
  return any;
}

}  // namespace

bool separateX(Object& a, Object& b) {
  if (a.immovable && b.immovable) return false;
  const double aDelta = a.x - a.last.x;
  const double bDelta = b.x - b.last.x;
  if (aDelta == bDelta) return false;
  const double aAbs = std::abs(aDelta);
  const double bAbs = std::abs(bDelta);
  const Rect aRect(a.x - (aDelta > 0 ? aDelta : 0), a.last.y, a.width + aAbs, a.height);
  const Rect bRect(b.x - (bDelta > 0 ? bDelta : 0), b.last.y, b.width + bAbs, b.height);
  if (!aRect.overlaps(bRect)) return false;
  const double maxOverlap = aAbs + bAbs + OVERLAP_BIAS;
  double overlap = 0;
  if (aDelta > bDelta) {
    overlap = a.x + a.width - b.x;
    if (overlap > maxOverlap || !(a.allowCollisions & Object::RIGHT) || !(b.allowCollisions & Object::LEFT)) {
      overlap = 0;
    } else {
      a.touching |= Object::RIGHT;
      b.touching |= Object::LEFT;
    }
  } else {
    overlap = a.x - b.width - b.x;
    if (-overlap > maxOverlap || !(a.allowCollisions & Object::LEFT) || !(b.allowCollisions & Object::RIGHT)) {
      overlap = 0;
    } else {
      a.touching |= Object::LEFT;
      b.touching |= Object::RIGHT;
    }
  }
  if (overlap == 0) return false;
  const double av = a.velocity.x;
  const double bv = b.velocity.x;
  if (!a.immovable && !b.immovable) {
    a.x -= overlap / 2;
    b.x += overlap / 2;
    a.velocity.x = bv;
    b.velocity.x = av;
  } else if (!a.immovable) {
    a.x -= overlap;
    a.velocity.x = bv - av * a.elasticity;
  } else {
    b.x += overlap;
    b.velocity.x = av - bv * b.elasticity;
  }
  return true;
}

bool separateY(Object& a, Object& b) {
  if (a.immovable && b.immovable) return false;
  const double aDelta = a.y - a.last.y;
  const double bDelta = b.y - b.last.y;
  if (aDelta == bDelta) return false;
  const double aAbs = std::abs(aDelta);
  const double bAbs = std::abs(bDelta);
  const Rect aRect(a.x, a.y - (aDelta > 0 ? aDelta : 0), a.width, a.height + aAbs);
  const Rect bRect(b.x, b.y - (bDelta > 0 ? bDelta : 0), b.width, b.height + bAbs);
  if (!aRect.overlaps(bRect)) return false;
  const double maxOverlap = aAbs + bAbs + OVERLAP_BIAS;
  double overlap = 0;
  if (aDelta > bDelta) {
    overlap = a.y + a.height - b.y;
    if (overlap > maxOverlap || !(a.allowCollisions & Object::DOWN) || !(b.allowCollisions & Object::UP)) {
      overlap = 0;
    } else {
      a.touching |= Object::DOWN;
      b.touching |= Object::UP;
    }
  } else {
    overlap = a.y - b.height - b.y;
    if (-overlap > maxOverlap || !(a.allowCollisions & Object::UP) || !(b.allowCollisions & Object::DOWN)) {
      overlap = 0;
    } else {
      a.touching |= Object::UP;
      b.touching |= Object::DOWN;
    }
  }
  if (overlap == 0) return false;
  const double av = a.velocity.y;
  const double bv = b.velocity.y;
  if (!a.immovable && !b.immovable) {
    a.y -= overlap / 2;
    b.y += overlap / 2;
    a.velocity.y = bv;
    b.velocity.y = av;
  } else if (!a.immovable) {
    a.y -= overlap;
    a.velocity.y = bv - av * a.elasticity;
    // Standing on a moving immovable platform carries the rider along with it.
    if (b.moves && aDelta > bDelta) a.x += b.x - b.last.x;
  } else {
    b.y += overlap;
    b.velocity.y = av - bv * b.elasticity;
    if (a.moves && aDelta < bDelta) b.x += a.x - a.last.x;
  }
  return true;
}

bool separate(Object& a, Object& b) {
  if (!a.solid || !b.solid) return false;
  const bool x = separateX(a, b);
  const bool y = separateY(a, b);
  return x || y;
}

namespace G {

void setBroadPhase(BroadPhase mode) { broadPhaseMode = mode; }

bool overlap(Basic* a, Basic* b, const NotifyCallback& notify, const ProcessCallback& process) {
  return run(a, b, notify, process, false);
}

bool collide(Basic* a, Basic* b, const NotifyCallback& notify) { return run(a, b, notify, {}, true); }

}  // namespace G
}  // namespace flx
