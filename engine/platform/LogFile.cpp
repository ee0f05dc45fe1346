// log.txt beside log.old.txt in the player's folder, written line by line as the game traces.
#include "engine/platform/LogFile.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/NativePath.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace flx::platform {
namespace {
// Windows' own editors expect CR LF; everywhere else a line ends with LF alone.
#ifdef _WIN32
constexpr std::string_view LINE_END = "\r\n";
#else
constexpr std::string_view LINE_END = "\n";
#endif
}  // namespace

LogFile::LogFile(const std::string& dir, std::string_view firstLine) {
  if (dir.empty()) return;
  const std::string current = dir + "log.txt";
  std::error_code ec;
  std::filesystem::rename(files::native(current), files::native(dir + "log.old.txt"), ec);
#ifdef _WIN32
  file_ = _wfopen(files::native(current).c_str(), L"wb");
#else
  file_ = std::fopen(files::native(current).c_str(), "wb");
#endif
  if (!file_) return;
  path_ = current;
  write(firstLine);
  log::setListener([this](const std::string& line) { write(line); });
}

LogFile::~LogFile() {
  if (!file_) return;
  log::setListener({});
  std::fclose(file_);
}

void LogFile::write(std::string_view line) {
  if (!file_) return;
  std::fwrite(line.data(), 1, line.size(), file_);
  std::fwrite(LINE_END.data(), 1, LINE_END.size(), file_);
  // A crash or a killed process keeps every line written so far.
  std::fflush(file_);
#ifdef _WIN32
  OutputDebugStringW(files::native(std::string(line) + "\n").c_str());
#endif
}

}  // namespace flx::platform
