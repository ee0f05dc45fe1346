// Files named by UTF-8 paths: folders named in any script work for every reader and writer.
#include "engine/platform/Files.h"
#include "engine/platform/NativePath.h"

#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/input/InputScript.h"

namespace {
// A folder a player might unpack the game into; on Windows most of these names have no spelling
// in the ANSI code page, so a narrow file call cannot reach them.
const char* const kFolderNames[] = {
    "plain",
    "Mes Jeux \xC3\xA9",                                       // "Mes Jeux é"
    "Spiele \xC3\xB6 \xC3\x9F \xE6\xB8\xB8\xE6\x88\x8F",       // "Spiele ö ß 游戏"
    "\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B",                        // "Игры"
};

std::string makeFolder(const std::string& name) {
  const std::string dir = ::testing::TempDir() + "files_" + name + "/";
  std::error_code ec;
  std::filesystem::remove_all(flx::files::native(dir), ec);
  std::filesystem::create_directories(flx::files::native(dir + "manifest"));
  return dir;
}
// Whether the system lists the folder under exactly this UTF-8 name: a path that went through
// the ANSI code page is made and found again under a garbled name.
bool listedAs(const std::string& parent, const std::string& name) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(flx::files::native(parent), ec)) {
    const std::u8string listed = entry.path().filename().u8string();
    if (std::string(listed.begin(), listed.end()) == name) return true;
  }
  return false;
}
}  // namespace

TEST(Files, EveryReaderAndWriterWorksInAFolderNamedInAnyScript) {
  flx::log::setEcho(false);
  for (const char* name : kFolderNames) {
    SCOPED_TRACE(name);
    flx::log::clear();
    const std::string dir = makeFolder(name);
    EXPECT_TRUE(listedAs(::testing::TempDir(), std::string("files_") + name));
    std::string why;
    ASSERT_TRUE(flx::files::write(dir + "manifest/default.json",
                                  R"({"assets": [{"path": "assets/t.txt", "type": "text"}]})", why))
        << why;
    std::filesystem::create_directories(flx::files::native(dir + "assets"));
    ASSERT_TRUE(flx::files::write(dir + "assets/t.txt", "hello\n", why)) << why;

    // The asset library through its root.
    flx::assets::setRoot(dir);
    const auto entries = flx::assets::readManifest();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(flx::assets::exists("assets/t.txt"));
    EXPECT_EQ(flx::assets::fileProblem("assets/t.txt"), "");
    EXPECT_EQ(flx::assets::readText("assets/t.txt").value_or("?"), "hello\n");

    // A recorded script written and read back under a name of the same script.
    const flx::InputScript script = flx::InputScript::parse("3 key down D\n40 key up D\n");
    const std::string scriptPath = dir + name + ".txt";
    ASSERT_TRUE(script.save(scriptPath));
    const auto loaded = flx::InputScript::load(scriptPath);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->toText(), script.toText());
    EXPECT_TRUE(flx::log::lines().empty()) << flx::log::lines().front();
  }
  flx::assets::setRoot("");
  flx::log::setEcho(true);
}

TEST(Files, ReadAndWriteSayWhyTheyFail) {
  const std::string dir = makeFolder("failures");
  std::string why;
  EXPECT_FALSE(flx::files::read(dir + "no_such_file", why));
  EXPECT_NE(why, "");
  why.clear();
  EXPECT_FALSE(flx::files::read(dir + "manifest", why));
  EXPECT_EQ(why, "a directory");
  why.clear();
  EXPECT_FALSE(flx::files::write(dir + "no_such_folder/x.txt", "x", why));
  EXPECT_NE(why, "");
  // An empty file is read as empty, not as a failure.
  ASSERT_TRUE(flx::files::write(dir + "empty", "", why));
  EXPECT_EQ(flx::files::read(dir + "empty", why).value_or("?"), "");
}
