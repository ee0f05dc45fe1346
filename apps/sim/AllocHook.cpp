// Counts every heap allocation of the process: malloc, calloc and realloc are replaced by
// forwarders to glibc's own entry points, and operator new is replaced on top of malloc. Linked
// only into executables that print figures, and never into sanitizer builds.
#include <cstddef>
#include <cstdlib>
#include <new>

#include "AllocCount.h"

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);

void* malloc(std::size_t size) {
  alloccount::noteMalloc();
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
  alloccount::noteMalloc();
  return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
  alloccount::noteMalloc();
  return __libc_realloc(p, size);
}
}

namespace {
void* allocate(std::size_t size) {
  alloccount::noteNew();
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
const bool started = (alloccount::setCounting(), true);
}  // namespace

// GCC reads the malloc/free pair behind these replacements as a mismatch; it is the standard way
// to count.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  alloccount::noteNew();
  return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
