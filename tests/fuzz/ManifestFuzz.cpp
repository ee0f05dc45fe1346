// The asset manifest reader under fuzzing: any bytes give entries or a reason, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<flx::assets::Entry> entries;
  std::string error;
  const bool ok = flx::assets::parseManifest(text, entries, error);
  if (ok != error.empty()) qhfuzz::fail("success and the reason disagree");
  for (const auto& e : entries) {
    if (e.path.empty()) qhfuzz::fail("an entry without a path was kept");
  }
  return 0;
}
