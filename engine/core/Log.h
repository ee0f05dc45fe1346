// The debug log: trace lines go to stderr (unless muted), to a listener, and into a bounded
// record of the latest lines that tests and the runner read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace flx::log {

// How many lines the record holds by default: a game that runs for hours, or restarts a broken
// level again and again, ends with the memory it started with.
constexpr std::size_t DEFAULT_KEEP = 64;

// Appends one line to the log. Never throws.
void trace(std::string_view line);

// The latest lines traced since the last clear(), oldest first. When the record is full its
// older half is let go, so it holds between keep / 2 and keep lines.
const std::vector<std::string>& lines();
void clear();
// Lines traced since the last clear(), those let go included.
std::uint64_t traced();

// The record's size (DEFAULT_KEEP unless set); 0 keeps every line (the runner, whose report
// lists the whole run). Returns the size it replaces.
std::size_t setKeep(std::size_t maxLines);

// Whether trace() also writes the line to stderr (default true).
void setEcho(bool toStderr);

// While set, trace() asks it about every line first and drops the line on false (RepeatedLines
// counting the lines of a loop whose steps report for themselves). Returns the gate it replaces.
std::function<bool()> setGate(std::function<bool()> gate);

// Called with every new line (the headless runner's --trace uses it); empty to remove.
void setListener(std::function<void(const std::string&)> listener);

}  // namespace flx::log
