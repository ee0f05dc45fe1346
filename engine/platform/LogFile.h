// The game's trace lines in a file a player can find (on Windows a GUI program has no console).
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace flx::platform {

// While it lives, every trace line also goes to DIR/log.txt (and, on Windows, to the debugger
// through OutputDebugString). The previous run's log.txt is kept as log.old.txt. DIR is a UTF-8
// folder with a trailing separator (prefPath() gives one). A folder that cannot be written leaves
// it closed and the game goes on as before.
class LogFile final {
 public:
  LogFile(const std::string& dir, std::string_view firstLine);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  bool isOpen() const { return file_ != nullptr; }
  // The file's full path (UTF-8), empty when it is not open.
  const std::string& path() const { return path_; }
  void write(std::string_view line);

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
};

}  // namespace flx::platform
