// The debug log's bounded record and stderr echo.
#include "engine/core/Log.h"

#include <cstdio>

namespace flx::log {
namespace {
// Built on first use, so a trace made while another file's statics are still being set up finds a
// ready vector.
std::vector<std::string>& sink() {
  static std::vector<std::string> lines;
  return lines;
}
std::size_t keep = DEFAULT_KEEP;
std::uint64_t tracedCount = 0;
bool echo = true;
std::function<void(const std::string&)>& listenerSlot() {
  static std::function<void(const std::string&)> fn;
  return fn;
}
std::function<bool()>& gateSlot() {
  static std::function<bool()> fn;
  return fn;
}
}  // namespace

void trace(std::string_view line) {
  // A line the gate refuses leaves no mark: it is not stored, counted, echoed or given to the
  // listener.
  if (auto& gate = gateSlot(); gate && !gate()) return;
  auto& lines = sink();
  // Half at a time, so a full record costs one move per kept line every keep / 2 lines.
  if (keep != 0 && lines.size() >= keep) {
    // With keep at 64, the 65th line drops the oldest 32 and becomes the 33rd held.
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(lines.size() - keep / 2));
  }
  auto& stored = lines.emplace_back(line);
  ++tracedCount;
  if (echo) {
    std::fprintf(stderr, "%s\n", stored.c_str());
  }
  if (auto& fn = listenerSlot()) {
    fn(stored);
  }
}

const std::vector<std::string>& lines() { return sink(); }
void clear() {
  sink().clear();
  // The record's size, echo, gate and listener stay as they were set.
  tracedCount = 0;
}
std::uint64_t traced() { return tracedCount; }
std::size_t setKeep(std::size_t maxLines) {
  const std::size_t before = keep;
  // A smaller size trims nothing here; the next line that passes the gate does.
  keep = maxLines;
  return before;
}
void setEcho(bool toStderr) { echo = toStderr; }
std::function<bool()> setGate(std::function<bool()> gate) {
  std::function<bool()> before = std::move(gateSlot());
  gateSlot() = std::move(gate);
  return before;
}
void setListener(std::function<void(const std::string&)> listener) {
  listenerSlot() = std::move(listener);
}

}  // namespace flx::log
