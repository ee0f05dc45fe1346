// UTF-8 to the system's form of a path: wide on Windows, the bytes as they are elsewhere.
#include "engine/platform/NativePath.h"

#include <string>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace flx::files {

std::filesystem::path native(std::string_view utf8) {
#ifdef _WIN32
  if (utf8.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
  return std::filesystem::path(wide);
#else
  return std::filesystem::path(std::string(utf8));
#endif
}

}  // namespace flx::files
