// The main of every test executable: headless SDL drivers, the asset root, and a temporary folder
// of its own, unless the caller set them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "support/Env.h"

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

namespace {
int processId() {
#ifdef _WIN32
  return _getpid();
#else
  return static_cast<int>(getpid());
#endif
}
}  // namespace

int main(int argc, char** argv) {
  // Tests never need a display or a sound card; a developer may still override these.
  qhtest::setEnv("SDL_VIDEODRIVER", "dummy", false);
  qhtest::setEnv("SDL_AUDIODRIVER", "dummy", false);
  qhtest::setEnv("QH_ROOT", QH_SOURCE_ROOT, false);
  // CTest runs every test case as its own process, many at once: each gets its own temporary
  // folder, so fixtures written there never race.
  const std::filesystem::path tmp =
      std::filesystem::temp_directory_path() / ("quiverhold-test-" + std::to_string(processId()));
  std::error_code ec;
  std::filesystem::create_directories(tmp, ec);
  const std::string tmpDir = tmp.string() + "/";
  qhtest::setEnv("TEST_TMPDIR", tmpDir.c_str());
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  std::filesystem::remove_all(tmp, ec);
  return result;
}
