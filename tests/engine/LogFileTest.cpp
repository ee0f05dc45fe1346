// The log file: last run's kept as log.old.txt, every trace line written as it comes, any folder name.
#include "engine/platform/LogFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/NativePath.h"

namespace {
#ifdef _WIN32
const std::string kEnd = "\r\n";
#else
const std::string kEnd = "\n";
#endif
std::string freshFolder(const std::string& name) {
  const std::string dir = ::testing::TempDir() + name + "/";
  std::error_code ec;
  std::filesystem::remove_all(flx::files::native(dir), ec);
  std::filesystem::create_directories(flx::files::native(dir));
  return dir;
}
std::string contents(const std::string& path) {
  std::string why;
  return flx::files::read(path, why).value_or("(missing: " + why + ")");
}
}  // namespace

TEST(LogFile, KeepsLastRunsAndWritesEveryTraceLineWhileItLives) {
  flx::log::setEcho(false);
  // "Spiele ö ß 游戏": a player's folder name is whatever their user name is.
  for (const std::string name : {"logfile plain", "logfile Spiele \xC3\xB6 \xC3\x9F \xE6\xB8\xB8\xE6\x88\x8F"}) {
    SCOPED_TRACE(name);
    const std::string dir = freshFolder(name);
    {
      const flx::platform::LogFile first(dir, "Quiverhold 1");
      ASSERT_TRUE(first.isOpen());
      EXPECT_EQ(first.path(), dir + "log.txt");
      flx::log::trace("image: cannot read assets/images/x.png (missing)");
    }
    flx::log::trace("after the first run");
    EXPECT_EQ(contents(dir + "log.txt"), "Quiverhold 1" + kEnd + "image: cannot read assets/images/x.png (missing)" + kEnd);
    {
      const flx::platform::LogFile second(dir, "Quiverhold 2");
      flx::log::trace("second run");
      // Written at once, not when the file closes: a crash keeps what was traced.
      EXPECT_EQ(contents(dir + "log.txt"), "Quiverhold 2" + kEnd + "second run" + kEnd);
    }
    EXPECT_EQ(contents(dir + "log.old.txt"),
              "Quiverhold 1" + kEnd + "image: cannot read assets/images/x.png (missing)" + kEnd);
  }
  flx::log::setEcho(true);
}

TEST(LogFile, AFolderThatCannotBeWrittenLeavesItClosedAndTheLogAsItWas) {
  flx::log::setEcho(false);
  flx::log::clear();
  const std::string dir = freshFolder("logfile_blocked");
  std::string why;
  ASSERT_TRUE(flx::files::write(dir + "file", "x", why));
  for (const std::string& bad : {dir + "file/", dir + "no/such/folder/", std::string()}) {
    SCOPED_TRACE(bad);
    const flx::platform::LogFile log(bad, "Quiverhold");
    EXPECT_FALSE(log.isOpen());
    EXPECT_EQ(log.path(), "");
    flx::log::trace("still traced");
  }
  EXPECT_EQ(flx::log::lines().size(), 3u);
  flx::log::setEcho(true);
}
