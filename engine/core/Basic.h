// The root of everything a state updates and draws: the life flags and the update/draw hooks.
#pragma once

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
  // alive = exists = false.
  virtual void kill();
  // alive = exists = true.
  virtual void revive();
  // Marks the object for freeing at the end of the frame (it stops existing at once). Only
  // objects made with flx::make are freed; the others are merely marked.
  virtual void destroy();

  bool destroyed() const { return destroyed_; }

  bool alive = true;
  bool exists = true;
  bool visible = true;
  bool active = true;

 private:
  friend class Group;
  friend class Arena;
  std::vector<Group*> groups_;  // the groups holding this object (kept by Group)
  bool destroyed_ = false;
  bool inArena_ = false;
};

}  // namespace flx
