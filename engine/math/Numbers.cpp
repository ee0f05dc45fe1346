// Parsing doubles exactly where the standard library has no floating-point from_chars.
#include "engine/math/Numbers.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

namespace flx::math {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether [p, last) starts with `word`, ignoring case.
bool startsWith(const char* p, const char* last, const char* word) {
  for (; *word != '\0'; ++p, ++word) {
    if (p == last || lower(*p) != *word) return false;
  }
  return true;
}

// The end of the longest prefix of [first, last) that from_chars would read as a double, or
// nullptr when there is none.
const char* matchDouble(const char* first, const char* last) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  if (startsWith(p, last, "infinity")) return p + 8;
  if (startsWith(p, last, "inf")) return p + 3;
  if (startsWith(p, last, "nan")) {
    p += 3;
    // "nan(chars)" only with its closing bracket; otherwise the plain "nan" is the match.
    if (p != last && *p == '(') {
      const char* q = p + 1;
      while (q != last && (isDigit(*q) || (lower(*q) >= 'a' && lower(*q) <= 'z') || *q == '_')) ++q;
      if (q != last && *q == ')') return q + 1;
    }
    return p;
  }
  std::size_t digits = 0;
  while (p != last && isDigit(*p)) ++p, ++digits;
  if (p != last && *p == '.') {
    ++p;
    while (p != last && isDigit(*p)) ++p, ++digits;
  }
  if (digits == 0) return nullptr;
  if (p != last && lower(*p) == 'e') {
    const char* q = p + 1;
    if (q != last && (*q == '+' || *q == '-')) ++q;
    if (q != last && isDigit(*q)) {
      while (q != last && isDigit(*q)) ++q;
      p = q;
    }
  }
  return p;
}

}  // namespace

namespace detail {

std::from_chars_result parseDoubleByStrtod(const char* first, const char* last, double& value) noexcept {
  const char* end = matchDouble(first, last);
  if (end == nullptr) return {first, std::errc::invalid_argument};
  // The C library's strtod is correctly rounded in the runtimes this path serves (musl, glibc),
  // and the text it sees has already been held to from_chars's grammar, so locale and hex
  // forms never come into it. A copy gives it the terminating zero it needs.
  try {
    const std::string text(first, end);
    errno = 0;
    char* stop = nullptr;
    const double v = std::strtod(text.c_str(), &stop);
    if (stop != text.c_str() + text.size()) return {first, std::errc::invalid_argument};
    // strtod also flags a result that lands among the subnormals; from_chars gives those, and
    // calls out of range only what became infinite or zero.
    if (errno == ERANGE && (std::isinf(v) || v == 0)) return {end, std::errc::result_out_of_range};
    value = v;
    return {end, std::errc()};
  } catch (...) {
    return {first, std::errc::not_enough_memory};
  }
}

}  // namespace detail

std::from_chars_result parseDouble(const char* first, const char* last, double& value) noexcept {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  return std::from_chars(first, last, value);
#else
  return detail::parseDoubleByStrtod(first, last, value);
#endif
}

}  // namespace flx::math
