// Group slots: add fills the first empty slot, remove leaves a hole, iteration skips holes.
#include "engine/core/Group.h"

#include <algorithm>

namespace flx {
namespace {
void unlink(std::vector<Group*>& groups, Group* g) {
  auto it = std::find(groups.begin(), groups.end(), g);
  if (it != groups.end()) groups.erase(it);
}
}  // namespace

Group::Group(int maxSize) : maxSize_(maxSize < 0 ? 0 : maxSize) {}

Group::~Group() {
  for (Basic* m : members_) {
    if (m) unlink(m->groups_, this);
  }
}

bool Group::contains(const Basic* object) const {
  return object && std::find(members_.begin(), members_.end(), object) != members_.end();
}

Basic* Group::add(Basic* object) {
  if (!object || object == this) return nullptr;
  if (contains(object)) return object;
  auto hole = std::find(members_.begin(), members_.end(), nullptr);
  if (hole != members_.end()) {
    *hole = object;
  } else {
    if (maxSize_ > 0 && length() >= maxSize_) return nullptr;
    members_.push_back(object);
  }
  object->groups_.push_back(this);
  return object;
}

Basic* Group::insert(std::size_t position, Basic* object) {
  if (!object || object == this) return nullptr;
  if (contains(object)) return object;
  if (position < members_.size() && members_[position] == nullptr) {
    members_[position] = object;
  } else {
    if (maxSize_ > 0 && length() >= maxSize_) return nullptr;
    members_.insert(members_.begin() + static_cast<std::ptrdiff_t>(std::min(position, members_.size())),
                    object);
  }
  object->groups_.push_back(this);
  return object;
}

Basic* Group::remove(Basic* object) {
  if (!object) return nullptr;
  auto it = std::find(members_.begin(), members_.end(), object);
  if (it == members_.end()) return nullptr;
  *it = nullptr;
  unlink(object->groups_, this);
  return object;
}

void Group::forget(Basic* object) {
  for (auto& m : members_) {
    if (m == object) m = nullptr;
  }
  unlink(object->groups_, this);
}

void Group::clear() {
  for (Basic* m : members_) {
    if (m) unlink(m->groups_, this);
  }
  members_.clear();
}

Basic* Group::recycle(const std::function<Basic*()>& factory) {
  if (Basic* free = getFirstAvailable()) {
    free->revive();
    return free;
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

int Group::countDead() const {
  int n = 0;
  for (Basic* m : members_) n += (m && !m->alive) ? 1 : 0;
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

Basic* Group::getFirstExisting() const {
  for (Basic* m : members_) {
    if (m && m->exists) return m;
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

void Group::forEachExists(const std::function<void(Basic&)>& fn) const {
  for (std::size_t i = 0; i < members_.size(); ++i) {
    Basic* m = members_[i];
    if (m && m->exists) fn(*m);
  }
}

void Group::update(double elapsed) {
  for (std::size_t i = 0; i < members_.size(); ++i) {
    Basic* m = members_[i];
    if (m && m->exists && m->active) m->update(elapsed);
  }
}

void Group::draw() {
  for (std::size_t i = 0; i < members_.size(); ++i) {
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
