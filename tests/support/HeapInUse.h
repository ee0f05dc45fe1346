// Bytes of heap the process holds, from the allocator in use: glibc's, or the sanitizer's.
#pragma once

#include <cstddef>
#include <optional>

#if defined(__SANITIZE_ADDRESS__)
#define QH_HEAP_FROM_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QH_HEAP_FROM_SANITIZER 1
#endif
#endif

#if defined(QH_HEAP_FROM_SANITIZER)
// From the sanitizer's runtime (sanitizer/allocator_interface.h, which GCC does not install).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

namespace qhtest {

// nullopt where the allocator offers no count (Windows' CRT).
inline std::optional<std::size_t> heapInUse() {
#if defined(QH_HEAP_FROM_SANITIZER)
  // The sanitizer's allocator replaces glibc's, whose own figures then stay at zero.
  return __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
#else
  return std::nullopt;
#endif
}

}  // namespace qhtest
