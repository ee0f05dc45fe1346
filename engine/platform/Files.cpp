// Whole-file reads and writes through the system's form of a path, and the arguments from the
// wide command line.
#include "engine/platform/Files.h"
#include "engine/platform/NativePath.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <shellapi.h>
#endif

namespace flx::files {
namespace {
#ifdef _WIN32
// Moves whole files between disk and memory as raw bytes, and gathers the arguments as UTF-8. read
// and write pass the path through native and give a failure's reason in why, which success leaves
// untouched. On Windows, arguments converts each wide string through narrow; elsewhere it copies
// argv.
std::string narrow(const wchar_t* w) {
  // Measures first; -1 counts the terminator too, so "ab" gives 3, an empty string 1 and a failure
  // 0.
  const int n = WideCharToMultiByte(CP_UTF8, 0, w, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 1) return {};
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w, -1, out.data(), n, nullptr, nullptr);
  out.pop_back();  // the terminator WideCharToMultiByte counted
  return out;
}
#endif
}  // namespace

std::optional<std::string> read(std::string_view path, std::string& why) {
  const auto p = native(path);
  std::error_code ec;
  // With ec this does not throw; a missing path gives false and fails at the open below.
  if (std::filesystem::is_directory(p, ec)) {
    why = "a directory";
    return std::nullopt;
  }
  // Cleared so an earlier call's error is not reported as this one's.
  errno = 0;
  std::ifstream in(p, std::ios::binary);
  if (!in) {
    why = errno ? std::strerror(errno) : "cannot open";
    return std::nullopt;
  }
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool write(std::string_view path, std::string_view bytes, std::string& why) {
  errno = 0;
  std::ofstream out(native(path), std::ios::binary | std::ios::trunc);
  if (!out) {
    why = errno ? std::strerror(errno) : "cannot open";
    return false;
  }
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a late error such as a full disk still reaches the check below.
  out.close();
  if (!out) {
    why = errno ? std::strerror(errno) : "write error";
    return false;
  }
  return true;
}

std::vector<std::string> arguments(int argc, char** argv) {
#ifdef _WIN32
  int n = 0;
  if (LPWSTR* wargv = CommandLineToArgvW(GetCommandLineW(), &n)) {
    std::vector<std::string> out;
    for (int i = 1; i < n; ++i) out.push_back(narrow(wargv[i]));
    LocalFree(wargv);
    return out;
  }
#endif
  // With argc 0, argv + 1 would lie past the end of the range.
  return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

}  // namespace flx::files
