// The report registry and the small JSON helpers its fragments use.
#include "engine/core/Report.h"

#include <algorithm>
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

namespace {
// The length of the well-formed UTF-8 sequence starting at text[i], or 0 when it is not one
// (a stray continuation byte, a cut sequence, an overlong form, a surrogate, above U+10FFFF).
std::size_t utf8Length(std::string_view text, std::size_t i) {
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char c = at(i);
  std::size_t n = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  if (i + n > text.size() || at(i + 1) < lo || at(i + 1) > hi) return 0;
  for (std::size_t k = 2; k < n; ++k) {
    if (at(i + k) < 0x80 || at(i + k) > 0xBF) return 0;
  }
  return n;
}
}  // namespace

std::string quote(std::string_view text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      // Well-formed UTF-8 passes as it is; any other byte stands as the character of that
      // number, so the report stays valid JSON whatever a file or script line held.
      if (const std::size_t n = utf8Length(text, i); n > 0) {
        out.append(text.substr(i, n));
        i += n - 1;
      } else {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\u%04x", c);
        out += buf;
      }
      continue;
    }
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
  if (value == std::floor(value) && std::abs(value) < 1e15) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", value);
    return buf;
  }
  // The shortest of a few precisions that reads back exactly.
  char buf[40];
  for (int precision = 6; precision <= 17; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*g", precision, value);
    if (std::strtod(buf, nullptr) == value) break;
  }
  return buf;
}

}  // namespace flx::report
