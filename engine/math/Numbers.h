// Number parsing and bit copies that every standard library we build with can give the same way.
#pragma once

#include <charconv>
#include <cstring>
#include <type_traits>

namespace flx::math {

// The bits of one value read as another type of the same size (std::bit_cast, which not every
// library we build with has yet).
template <typename To, typename From>
To bitCast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From), "bitCast needs types of one size");
  static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
  To to;
  std::memcpy(&to, &from, sizeof(To));
  return to;
}

// std::from_chars's rules for a double (no leading '+' or space, no hex, "inf" and "nan" taken,
// the nearest double to the decimal, result_out_of_range and the value left alone when it is
// beyond a double), on libraries that lack the floating-point overload too.
std::from_chars_result parseDouble(const char* first, const char* last, double& value) noexcept;

namespace detail {
// The path used where the library has no floating-point from_chars, built everywhere so that it
// is tested against the library's own where there is one.
std::from_chars_result parseDoubleByStrtod(const char* first, const char* last, double& value) noexcept;
}  // namespace detail

// std::from_chars for integers and doubles alike.
template <typename T>
std::from_chars_result fromChars(const char* first, const char* last, T& value) noexcept {
  if constexpr (std::is_same_v<T, double>) {
    return parseDouble(first, last, value);
  } else {
    static_assert(std::is_integral_v<T>, "fromChars reads integers and doubles");
    return std::from_chars(first, last, value);
  }
}

}  // namespace flx::math
