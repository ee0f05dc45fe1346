// The runner's report fields: the engine adds its own, game code adds more by name.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace flx::report {

// `fragment` returns a JSON value (number, string, array or object text). A second field of
// the same name replaces the first. Fields print in the order they were first added.
void addField(std::string name, std::function<std::string()> fragment);
void removeField(std::string_view name);
const std::vector<std::pair<std::string, std::function<std::string()>>>& fields();

// The whole report as one line of JSON: {"name": fragment, ...}.
std::string build();

// JSON helpers for fragments.
std::string quote(std::string_view text);  // a JSON string with escapes
std::string number(double value);          // shortest text that reads back the same; NaN -> null

}  // namespace flx::report
