// The debug log's sink and stderr echo.
#include "engine/core/Log.h"

#include <cstdio>

namespace flx::log {
namespace {
// Appends each traced line to one list shared by the whole program, echoes it to stderr while that
// is on, then hands the stored string to the listener if one is set. The function-local statics
// are built on first use, so tracing works during static initialisation.
std::vector<std::string>& sink() {
  static std::vector<std::string> lines;
  return lines;
}
bool echo = true;
std::function<void(const std::string&)>& listenerSlot() {
  static std::function<void(const std::string&)> fn;
  return fn;
}
}  // namespace

void trace(std::string_view line) {
  auto& stored = sink().emplace_back(line);
  if (echo) {
    std::fprintf(stderr, "%s\n", stored.c_str());
  }
  if (auto& fn = listenerSlot()) {
    fn(stored);
  }
}

const std::vector<std::string>& lines() { return sink(); }
void clear() { sink().clear(); }
void setEcho(bool toStderr) { echo = toStderr; }
void setListener(std::function<void(const std::string&)> listener) {
  listenerSlot() = std::move(listener);
}

}  // namespace flx::log
