// The input-script reader under fuzzing: whatever it keeps of any text, printed and read again,
// is the same script, and the printed lines are all valid.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    flx::log::setEcho(false);
    return true;
  }();
  (void)quiet;
  flx::log::clear();
  const auto first = flx::InputScript::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
  const std::string printed = first.toText();
  flx::log::clear();
  const auto second = flx::InputScript::parse(printed, "printed");
  if (!flx::log::lines().empty()) qhfuzz::fail("a printed line does not read back");
  if (second.events().size() != first.events().size()) qhfuzz::fail("reading the print lost or gained events");
  if (second.toText() != printed) qhfuzz::fail("the script printed twice differs");
  for (const flx::InputEvent& e : first.events()) {
    if (e.kind == flx::InputEvent::Kind::PAD_AXIS && !(e.value >= -1 && e.value <= 1)) {
      qhfuzz::fail("an axis value outside -1..1 was kept");
    }
  }
  for (std::size_t i = 1; i < second.events().size(); ++i) {
    if (second.events()[i].frame < second.events()[i - 1].frame) qhfuzz::fail("events out of frame order");
  }
  return 0;
}
