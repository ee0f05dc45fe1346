// Owns the objects made while a state is current; frees them all when the state goes.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Basic.h"

namespace flx {

class Arena final {
 public:
  Arena() = default;
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;
  // Frees everything, newest first.
  ~Arena();

  template <typename T>
  T* adopt(std::unique_ptr<T> object) {
    T* raw = object.get();
    Entry e{raw, [](void* p) { delete static_cast<T*>(p); }, nullptr};
    if constexpr (std::is_base_of_v<Basic, T>) {
      e.basic = raw;
      markOwned(raw);
    }
    entries_.push_back(e);
    object.release();
    return raw;
  }

  // Frees the objects whose destroy() was called. Run between frames only; costs nothing when no
  // owned object was destroyed since the last sweep.
  void sweep();
  // Called by Basic::destroy for an object some arena owns.
  static void noteDestroyed() { ++pendingDestroys_; }
  void clear();
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    void* object;
    void (*free)(void*);
    Basic* basic;  // the same object when it is a Basic, else nullptr
  };
  static void markOwned(Basic* b);
  std::vector<Entry> entries_;
  static inline unsigned pendingDestroys_ = 0;
};

}  // namespace flx
