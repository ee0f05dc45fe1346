// Shared pieces of the fuzz harnesses: a scratch folder of the process's own and file writing.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace qhfuzz {

// A folder under the system's temporary directory for this harness and process, made once and
// removed at exit, so parallel fuzzing jobs never share files.
inline const std::string& scratchDir(const char* harness) {
  struct Dir {
    std::string path;
    explicit Dir(const char* name)
        : path((std::filesystem::temp_directory_path() /
                ("quiverhold-fuzz-" + std::string(name) + "-" + std::to_string(getpid())))
                   .string() +
               "/") {
      std::filesystem::create_directories(path);
    }
    ~Dir() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  };
  static const Dir dir(harness);
  return dir.path;
}

inline void writeFile(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Splits the input at each `marker`: the pieces are the files one input stands for.
inline std::vector<std::string_view> sections(std::string_view all, std::string_view marker) {
  std::vector<std::string_view> out;
  while (true) {
    const std::size_t at = all.find(marker);
    out.push_back(all.substr(0, at));
    if (at == std::string_view::npos) return out;
    all.remove_prefix(at + marker.size());
  }
}

// A broken property: abort, so the fuzzer keeps the input and the replay test fails.
[[noreturn]] inline void fail(const char* what) {
  std::fprintf(stderr, "fuzz property broken: %s\n", what);
  std::abort();
}

}  // namespace qhfuzz
