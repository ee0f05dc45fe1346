// The report registry and the small JSON helpers its fragments use.
#include "engine/core/Report.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace flx::report {
namespace {
std::vector<std::pair<std::string, std::function<std::string()>>>& registry() {
  static std::vector<std::pair<std::string, std::function<std::string()>>> fields;
  return fields;
}
}  // namespace

void addField(std::string name, std::function<std::string()> fragment) {
  auto& r = registry();
  auto it = std::find_if(r.begin(), r.end(), [&](const auto& f) { return f.first == name; });
  if (it != r.end()) {
    it->second = std::move(fragment);
  } else {
    r.emplace_back(std::move(name), std::move(fragment));
  }
}

void removeField(std::string_view name) {
  std::erase_if(registry(), [&](const auto& f) { return f.first == name; });
}

const std::vector<std::pair<std::string, std::function<std::string()>>>& fields() {
  return registry();
}

std::string build() {
  std::string out = "{";
  bool first = true;
  for (const auto& [name, fn] : registry()) {
    if (!first) out += ",";
    first = false;
    std::string value = fn ? fn() : std::string();
    out += quote(name) + ":" + (value.empty() ? "null" : value);
  }
  return out + "}";
}

std::string quote(std::string_view text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

std::string number(double value) {
  if (!std::isfinite(value)) return "null";
  // to_chars, not printf: the same digits whatever C runtime the game runs on.
  char buf[64];
  if (value == std::floor(value) && std::abs(value) < 1e15) {
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 0).ptr);
  }
  // The shortest of a few precisions that reads back exactly.
  char* end = buf;
  for (int precision = 6; precision <= 17; ++precision) {
    end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, precision).ptr;
    double back = 0;
    std::from_chars(buf, end, back);
    if (back == value) break;
  }
  return std::string(buf, end);
}

}  // namespace flx::report
