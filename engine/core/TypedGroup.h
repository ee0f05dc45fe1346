// A group whose members are all of one type, so callers get T* back without casting.
#pragma once

#include <functional>

#include "engine/core/Group.h"

namespace flx {

template <typename T>
class TypedGroup : public Group {
 public:
  using Group::Group;

  T* add(T* object) { return static_cast<T*>(Group::add(object)); }
  T* remove(T* object) { return static_cast<T*>(Group::remove(object)); }
  T* recycle(const std::function<T*()>& factory) {
    return static_cast<T*>(Group::recycle([&]() -> Basic* { return factory(); }));
  }
  // The member in slot i (nullptr when empty or out of range).
  T* at(int i) const {
    return i >= 0 && i < length() ? static_cast<T*>(members()[static_cast<std::size_t>(i)])
                                  : nullptr;
  }
  T* getFirstAlive() const { return static_cast<T*>(Group::getFirstAlive()); }
  T* getFirstDead() const { return static_cast<T*>(Group::getFirstDead()); }
  T* getFirstAvailable() const { return static_cast<T*>(Group::getFirstAvailable()); }

  void forEachOf(const std::function<void(T&)>& fn) const {
    forEach([&](Basic& b) { fn(static_cast<T&>(b)); });
  }
  void forEachAliveOf(const std::function<void(T&)>& fn) const {
    forEachAlive([&](Basic& b) { fn(static_cast<T&>(b)); });
  }
};

}  // namespace flx
