// The main of every test executable: headless SDL drivers, the asset root, and a temporary folder
// of its own, unless the caller set them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

int main(int argc, char** argv) {
  // Tests never need a display or a sound card; a developer may still override these.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("QH_ROOT", QH_SOURCE_ROOT, 0);
  // CTest runs every test case as its own process, many at once: each gets its own temporary
  // folder, so fixtures written there never race.
  const std::filesystem::path tmp =
      std::filesystem::temp_directory_path() / ("quiverhold-test-" + std::to_string(getpid()));
  std::error_code ec;
  std::filesystem::create_directories(tmp, ec);
  const std::string tmpDir = tmp.string() + "/";
  setenv("TEST_TMPDIR", tmpDir.c_str(), 1);
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  std::filesystem::remove_all(tmp, ec);
  return result;
}
