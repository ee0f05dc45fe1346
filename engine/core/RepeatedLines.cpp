// Capped per-item messages and their closing count.
#include "engine/core/RepeatedLines.h"

#include <utility>

#include "engine/core/Log.h"

namespace flx {

RepeatedLines::RepeatedLines(std::string rest, std::string prefix)
    : rest_(std::move(rest)), prefix_(std::move(prefix)) {}

RepeatedLines::~RepeatedLines() { finish(); }

// Counts first, then compares: calls 1 to 5 give true, the sixth false.
bool RepeatedLines::admit() { return ++count_ <= SHOWN; }

void RepeatedLines::trace(std::string_view line) {
  if (admit()) log::trace(line);
}

void RepeatedLines::finish() {
  if (count_ > SHOWN) {
    // Seven lines given make this say 2 more. It passes the log's gate too, so a Gathering on this
    // object must end first, or admit() would refuse it.
    log::trace(prefix_ + "\u2026 and " + grouped(count_ - SHOWN) + " more " + rest_);
  }
  count_ = 0;
}

std::string RepeatedLines::grouped(std::uint64_t n) {
  const std::string digits = std::to_string(n);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // For 1998, three digits remain at i = 1, so the comma goes before the 9.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// The gate holds `lines` by reference, so that object must outlive this one.
RepeatedLines::Gathering::Gathering(RepeatedLines& lines)
    : before_(log::setGate([&lines]() { return lines.admit(); })) {}

RepeatedLines::Gathering::~Gathering() { log::setGate(std::move(before_)); }

}  // namespace flx
