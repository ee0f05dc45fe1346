// The root of everything a state updates and draws: the life flags and the update/draw hooks.
#pragma once

#include <cstddef>
#include <vector>

namespace flx {

class Group;

class Basic {
 public:
  Basic() = default;
  Basic(const Basic&) = delete;
  Basic& operator=(const Basic&) = delete;
  // Leaves every group it is still in, so no group keeps a dangling slot.
  virtual ~Basic();

  // Once per frame while it exists and is active; `elapsed` is seconds (always 1/60).
  virtual void update(double elapsed);
  // Once per frame while it exists and is visible.
  virtual void draw();
  // alive = exists = false (and every group holding it learns the slot is free for recycling).
  virtual void kill();
  // alive = exists = true.
  virtual void revive();
  // Marks the object for freeing at the end of the frame (it stops existing at once). Only
  // objects made with flx::make are freed; the others are merely marked.
  virtual void destroy();

  bool destroyed() const { return destroyed_; }

  // One group holding this object and the slot it sits in there (Group's bookkeeping).
  struct Membership {
    Group* group;
    std::size_t slot;
  };

  bool alive = true;
  bool exists = true;
  bool visible = true;
  bool active = true;

 private:
  friend class Group;
  friend class Arena;
  std::vector<Membership> groups_;  // the groups holding this object and its slot in each (kept by Group)
  bool destroyed_ = false;
  bool inArena_ = false;
};

}  // namespace flx
