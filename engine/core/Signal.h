// A list of listeners called in the order they were added (the engine's frame signals use it).
#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace flx {

template <typename... Args>
class Signal final {
 public:
  using Listener = std::function<void(Args...)>;
  using Handle = std::size_t;

  // Returns a handle for remove(). A listener may be added more than once.
  Handle add(Listener fn) {
    slots_.push_back({++lastHandle_, std::move(fn), false});
    return lastHandle_;
  }
  // Called on the next dispatch only, then removed.
  Handle addOnce(Listener fn) {
    slots_.push_back({++lastHandle_, std::move(fn), true});
    return lastHandle_;
  }
  void remove(Handle h) {
    for (auto& s : slots_) {
      if (s.handle == h) s.fn = nullptr;
    }
  }
  void removeAll() {
    for (auto& s : slots_) s.fn = nullptr;
  }
  std::size_t size() const {
    std::size_t n = 0;
    for (const auto& s : slots_) n += s.fn ? 1 : 0;
    return n;
  }

  // Listeners added during a dispatch are first called on the next one.
  void dispatch(Args... args) {
    const std::size_t count = slots_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (!slots_[i].fn) continue;
      auto fn = slots_[i].fn;  // a listener may remove itself
      if (slots_[i].once) slots_[i].fn = nullptr;
      fn(args...);
    }
    std::erase_if(slots_, [](const Slot& s) { return !s.fn; });
  }

 private:
  struct Slot {
    Handle handle;
    Listener fn;
    bool once;
  };
  std::vector<Slot> slots_;
  Handle lastHandle_ = 0;
};

}  // namespace flx
