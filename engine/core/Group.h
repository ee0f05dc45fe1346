// A list of slots holding objects (or other groups); updated and drawn in slot order.
// add, remove and recycle cost no walk over the slots: the group keeps its empty slots and the
// slots of members that stopped existing in two smallest-first queues.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/Basic.h"

namespace flx {

class Group : public Basic {
 public:
  // maxSize 0 means no limit; with a limit, add() into a full group does nothing.
  explicit Group(int maxSize = 0);
  ~Group() override;

  // Already a member: nothing. Otherwise into the first empty slot, else appended.
  // Returns the object (nullptr when it was not added).
  Basic* add(Basic* object);
  // Empties the member's slot (no compaction). Returns the object, nullptr if not a member.
  Basic* remove(Basic* object);
  // Like add(), but into a chosen slot position (moving later members down a slot).
  Basic* insert(std::size_t position, Basic* object);
  // The first member that does not exist, revived; else the factory's new object, added.
  // A factory returning nullptr yields nullptr. A member is known to have stopped existing
  // through kill(), when it was added, or by the group's next update() (for a direct write to
  // `exists`).
  Basic* recycle(const std::function<Basic*()>& factory);
  // Empties every slot (members stay alive; they belong to the arena).
  void clear();

  // Walks the slots, comparing pointers (the object may already be freed).
  bool contains(const Basic* object) const;
  // The slots, nullptr where empty.
  const std::vector<Basic*>& members() const { return members_; }
  // The number of slots, empty ones included.
  int length() const { return static_cast<int>(members_.size()); }
  int maxSize() const { return maxSize_; }
  int countLiving() const;  // members that exist and are alive
  Basic* getFirstAlive() const;
  Basic* getFirstDead() const;
  Basic* getFirstAvailable() const;  // the first that does not exist

  // Visit non-empty slots in order. The list may grow during the walk; new members are visited
  // only when appended after the current position.
  void forEach(const std::function<void(Basic&)>& fn) const;
  void forEachAlive(const std::function<void(Basic&)>& fn) const;

  // Members that exist (and are active / visible) in slot order.
  void update(double elapsed) override;
  void draw() override;
  // Kills every member, then the group.
  void kill() override;
  void revive() override;
  // Destroys every member, then the group.
  void destroy() override;

 private:
  friend class Basic;
  void forget(Basic* object);  // the object is being freed: empty its slot
  bool holds(const Basic& object) const;  // a live object's own list of groups
  void noteAvailable(std::size_t slot);  // the member in `slot` may no longer exist
  void emptySlot(std::size_t slot);
  void placeAt(std::size_t slot, Basic* object);
  void rebuildQueues();  // after slots moved (insert)

  std::vector<Basic*> members_;
  std::vector<std::size_t> holes_;      // min-heap of empty slots (entries may be stale)
  std::vector<std::size_t> available_;  // min-heap of slots whose member may not exist
  std::vector<unsigned char> queued_;   // per slot: already in available_
  int maxSize_ = 0;
};

}  // namespace flx
