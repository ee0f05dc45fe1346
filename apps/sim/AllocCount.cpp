// The counters behind AllocCount.h; the hook that feeds them lives in AllocHook.cpp.
#include "AllocCount.h"

#include <atomic>

namespace alloccount {
namespace {
std::atomic<std::uint64_t> newCount{0};
std::atomic<std::uint64_t> mallocCount{0};
std::atomic<bool> hooked{false};
}  // namespace

bool counting() { return hooked.load(std::memory_order_relaxed); }
Counts now() {
  return {newCount.load(std::memory_order_relaxed), mallocCount.load(std::memory_order_relaxed)};
}
void noteNew() { newCount.fetch_add(1, std::memory_order_relaxed); }
void noteMalloc() { mallocCount.fetch_add(1, std::memory_order_relaxed); }
void setCounting() { hooked.store(true, std::memory_order_relaxed); }

}  // namespace alloccount
