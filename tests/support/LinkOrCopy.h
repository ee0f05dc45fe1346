// A link to a file or folder of the repository where the system makes one, else a copy: Windows
// (and Wine, which the Windows tests run under) may refuse links.
#pragma once

#include <filesystem>

namespace qhtest {

inline void linkOrCopy(const std::filesystem::path& from, const std::filesystem::path& to) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::is_directory(from)) {
    fs::create_directory_symlink(from, to, ec);
  } else {
    fs::create_symlink(from, to, ec);
  }
  if (ec) fs::copy(from, to, fs::copy_options::recursive);
}

}  // namespace qhtest
