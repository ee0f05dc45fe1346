// Group slots: add fills the first empty slot, remove leaves a hole, iteration skips holes.
#include "engine/core/Group.h"

#include <algorithm>
#include <functional>

namespace flx {
namespace {
using Membership = Basic::Membership;

// Walking a large group is mostly waiting for members to come from memory: each is asked for a
// few members before its turn. The first lines hold what the walk and a sprite's draw read.
constexpr std::size_t PREFETCH_AHEAD = 4;
inline void prefetchMember(const Basic* m) {
  const char* p = reinterpret_cast<const char*>(m);
  __builtin_prefetch(p);
  __builtin_prefetch(p + 64);
}
// The first few at once, before a walk starts: a group of a handful (a trail's stars) would
// otherwise wait for each in turn.
void prefetchFirst(const std::vector<Basic*>& members) {
  const std::size_t n = std::min(members.size(), PREFETCH_AHEAD);
  for (std::size_t i = 0; i < n; ++i) prefetchMember(members[i]);
}

std::vector<Membership>::iterator membershipIn(std::vector<Membership>& groups, const Group* g) {
  return std::find_if(groups.begin(), groups.end(), [g](const Membership& m) { return m.group == g; });
}

// Smallest-first heaps of slot numbers.
void pushSlot(std::vector<std::size_t>& heap, std::size_t slot) {
  heap.push_back(slot);
  std::push_heap(heap.begin(), heap.end(), std::greater<>());
}
std::size_t popSlot(std::vector<std::size_t>& heap) {
  std::pop_heap(heap.begin(), heap.end(), std::greater<>());
  const std::size_t slot = heap.back();
  heap.pop_back();
  return slot;
}
}  // namespace

Group::Group(int maxSize) : maxSize_(maxSize < 0 ? 0 : maxSize) {}

Group::~Group() {
  for (Basic* m : members_) {
    if (!m) continue;
    auto it = membershipIn(m->groups_, this);
    if (it != m->groups_.end()) m->groups_.erase(it);
  }
}

// Compares pointers only, never reading the object: callers may ask about one already freed.
bool Group::contains(const Basic* object) const {
  return object && std::find(members_.begin(), members_.end(), object) != members_.end();
}

bool Group::holds(const Basic& object) const {
  return std::any_of(object.groups_.begin(), object.groups_.end(),
                     [this](const Membership& m) { return m.group == this; });
}

void Group::noteAvailable(std::size_t slot) {
  if (slot >= queued_.size() || queued_[slot]) return;
  queued_[slot] = 1;
  pushSlot(available_, slot);
}

void Group::placeAt(std::size_t slot, Basic* object) {
  members_[slot] = object;
  object->groups_.push_back({this, slot});
  if (!object->exists && !object->destroyed()) noteAvailable(slot);
}

void Group::emptySlot(std::size_t slot) {
  members_[slot] = nullptr;
  pushSlot(holes_, slot);
}

Basic* Group::add(Basic* object) {
  if (!object || object == this) return nullptr;
  if (holds(*object)) return object;
  while (!holes_.empty()) {
    const std::size_t hole = popSlot(holes_);
    if (hole < members_.size() && members_[hole] == nullptr) {
      placeAt(hole, object);
      return object;
    }
  }
  if (maxSize_ > 0 && length() >= maxSize_) return nullptr;
  members_.push_back(nullptr);
  queued_.push_back(0);
  placeAt(members_.size() - 1, object);
  return object;
}

Basic* Group::insert(std::size_t position, Basic* object) {
  if (!object || object == this) return nullptr;
  if (holds(*object)) return object;
  if (position < members_.size() && members_[position] == nullptr) {
    placeAt(position, object);  // its entry in holes_ goes stale and is skipped when popped
    return object;
  }
  if (maxSize_ > 0 && length() >= maxSize_) return nullptr;
  const std::size_t at = std::min(position, members_.size());
  members_.insert(members_.begin() + static_cast<std::ptrdiff_t>(at), nullptr);
  queued_.push_back(0);
  for (std::size_t i = at + 1; i < members_.size(); ++i) {
    if (Basic* m = members_[i]) membershipIn(m->groups_, this)->slot = i;
  }
  placeAt(at, object);
  rebuildQueues();
  return object;
}

void Group::rebuildQueues() {
  holes_.clear();
  available_.clear();
  std::fill(queued_.begin(), queued_.end(), 0);
  for (std::size_t i = 0; i < members_.size(); ++i) {
    Basic* m = members_[i];
    if (!m) {
      pushSlot(holes_, i);
    } else if (!m->exists && !m->destroyed()) {
      noteAvailable(i);
    }
  }
}

Basic* Group::remove(Basic* object) {
  if (!object) return nullptr;
  auto it = membershipIn(object->groups_, this);
  if (it == object->groups_.end()) return nullptr;
  const std::size_t slot = it->slot;
  object->groups_.erase(it);
  emptySlot(slot);
  return object;
}

void Group::forget(Basic* object) { remove(object); }

void Group::clear() {
  for (Basic* m : members_) {
    if (!m) continue;
    auto it = membershipIn(m->groups_, this);
    if (it != m->groups_.end()) m->groups_.erase(it);
  }
  members_.clear();
  holes_.clear();
  available_.clear();
  queued_.clear();
}

Basic* Group::recycle(const std::function<Basic*()>& factory) {
  while (!available_.empty()) {
    const std::size_t slot = popSlot(available_);
    queued_[slot] = 0;
    Basic* m = slot < members_.size() ? members_[slot] : nullptr;
    if (m && !m->exists && !m->destroyed()) {
      m->revive();
      return m;
    }
  }
  if (!factory) return nullptr;
  Basic* made = factory();
  return made ? add(made) : nullptr;
}

int Group::countLiving() const {
  int n = 0;
  for (Basic* m : members_) n += (m && m->exists && m->alive) ? 1 : 0;
  return n;
}

Basic* Group::getFirstAlive() const {
  for (Basic* m : members_) {
    if (m && m->exists && m->alive) return m;
  }
  return nullptr;
}

Basic* Group::getFirstDead() const {
  for (Basic* m : members_) {
    if (m && !m->alive) return m;
  }
  return nullptr;
}

Basic* Group::getFirstAvailable() const {
  for (Basic* m : members_) {
    if (m && !m->exists && !m->destroyed()) return m;
  }
  return nullptr;
}

// Index-based walks: members added during the walk land in holes or at the end, and a member
// freed during it leaves a hole, so the walk never touches a dangling pointer.
void Group::forEach(const std::function<void(Basic&)>& fn) const {
  for (std::size_t i = 0; i < members_.size(); ++i) {
    if (Basic* m = members_[i]) fn(*m);
  }
}

void Group::forEachAlive(const std::function<void(Basic&)>& fn) const {
  for (std::size_t i = 0; i < members_.size(); ++i) {
    Basic* m = members_[i];
    if (m && m->exists && m->alive) fn(*m);
  }
}

void Group::update(double elapsed) {
  prefetchFirst(members_);
  // Members may join while the loop runs (they take part this frame): the size is read each time.
  for (std::size_t i = 0; i < members_.size(); ++i) {
    if (i + PREFETCH_AHEAD < members_.size()) prefetchMember(members_[i + PREFETCH_AHEAD]);
    Basic* m = members_[i];
    if (!m) continue;
    if (m->exists) {
      if (m->active) m->update(elapsed);
    } else if (!queued_[i] && !m->destroyed()) {
      noteAvailable(i);  // stopped existing without kill()
    }
  }
}

void Group::draw() {
  prefetchFirst(members_);
  // Members may join while the loop runs (they take part this frame): the size is read each time.
  for (std::size_t i = 0; i < members_.size(); ++i) {
    if (i + PREFETCH_AHEAD < members_.size()) prefetchMember(members_[i + PREFETCH_AHEAD]);
    Basic* m = members_[i];
    if (m && m->exists && m->visible) m->draw();
  }
}

void Group::kill() {
  for (std::size_t i = 0; i < members_.size(); ++i) {
    Basic* m = members_[i];
    if (m && m->exists) m->kill();
  }
  Basic::kill();
}

void Group::revive() { Basic::revive(); }

void Group::destroy() {
  for (std::size_t i = 0; i < members_.size(); ++i) {
    if (Basic* m = members_[i]) m->destroy();
  }
  Basic::destroy();
}

}  // namespace flx
