// Heap allocation counts of the whole process, for the runner's --bench and the benchmarks.
// They stay at zero unless the executable links the counting hook (AllocHook.cpp); sanitizer
// builds do not, since the sanitizers bring their own allocator.
#pragma once

#include <cstdint>

namespace alloccount {

struct Counts {
  std::uint64_t news = 0;     // operator new: the C++ code's own allocations
  std::uint64_t mallocs = 0;  // malloc, calloc and realloc from anywhere, SDL included
};

// Whether the hook is linked in, so the counts mean something.
bool counting();
Counts now();

// Used by the hook.
void noteNew();
void noteMalloc();
void setCounting();

}  // namespace alloccount
