// The main of every test executable: headless SDL drivers, the asset root, and a temporary folder
// of its own, unless the caller set them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

namespace {
// setenv(name, value, overwrite) where Windows has only _putenv_s.
void setEnv(const char* name, const char* value, bool overwrite) {
  if (!overwrite && std::getenv(name)) return;
#ifdef _WIN32
  _putenv_s(name, value);
#else
  setenv(name, value, 1);
#endif
}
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
  setEnv("SDL_VIDEODRIVER", "dummy", false);
  setEnv("SDL_AUDIODRIVER", "dummy", false);
  setEnv("QH_ROOT", QH_SOURCE_ROOT, false);
  // CTest runs every test case as its own process, many at once: each gets its own temporary
  // folder, so fixtures written there never race.
  const std::filesystem::path tmp =
      std::filesystem::temp_directory_path() / ("quiverhold-test-" + std::to_string(processId()));
  std::error_code ec;
  std::filesystem::create_directories(tmp, ec);
  const std::string tmpDir = tmp.string() + "/";
  setEnv("TEST_TMPDIR", tmpDir.c_str(), true);
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  std::filesystem::remove_all(tmp, ec);
  return result;
}
