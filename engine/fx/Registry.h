// The list a manager keeps of its live items, and the time tolerance the effects share.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace flx::fx {

template <typename T>
class Registry final {
 public:
  void add(T* item) { items_.push_back(item); }
  // While a walk is on, the slot is only emptied; the walk compacts the list when it ends.
  void remove(T* item) {
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end()) return;
    if (walking_ > 0) {
      *it = nullptr;
    } else {
      items_.erase(it);
    }
  }
  // Visits the items present when the walk began; items added meanwhile wait for the next walk.
  template <typename Fn>
  void forEach(Fn&& fn) {
    ++walking_;
    const std::size_t count = items_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (items_[i] != nullptr) fn(*items_[i]);
    }
    if (--walking_ == 0) std::erase(items_, nullptr);
  }
  template <typename Pred>
  int count(Pred&& pred) const {
    int n = 0;
    for (const T* item : items_) n += (item != nullptr && pred(*item)) ? 1 : 0;
    return n;
  }

 private:
  std::vector<T*> items_;
  int walking_ = 0;
};

// The one registry of T for the whole run. Never freed: items of the engine's own arena may
// outlive any static.
template <typename T>
Registry<T>& registryOf() {
  static auto* registry = new Registry<T>();
  return *registry;
}

// Sixty steps of 1/60 s add up to a hair under one second; this much short still counts as done.
inline constexpr double TIME_EPSILON = 1e-9;

}  // namespace flx::fx
