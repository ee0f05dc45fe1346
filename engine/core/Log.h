// The debug log: trace lines go to stderr (unless muted) and into an in-memory sink tests can read.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace flx::log {

// Appends one line to the log. Never throws.
void trace(std::string_view line);

// Every line traced since the last clear(), oldest first.
const std::vector<std::string>& lines();
void clear();

// Whether trace() also writes the line to stderr (default true).
void setEcho(bool toStderr);

// Called with every new line (the headless runner's --trace uses it); empty to remove.
void setListener(std::function<void(const std::string&)> listener);

}  // namespace flx::log
