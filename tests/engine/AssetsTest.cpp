// The asset root rule, the manifest reader and the real manifest's coverage of the asset list.
#include "engine/core/Assets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "support/TestGame.h"

namespace {
// Makes a root folder under the test temp directory holding just a manifest, and returns it with
// its trailing slash. The folders come first because an ofstream does not create them.
std::string writeRoot(const std::string& name, const std::string& manifest) {
  const std::string root = ::testing::TempDir() + name + "/";
  std::filesystem::create_directories(root + "manifest");
  // The unnamed stream closes at the end of this statement, so the text is on disk before a reader
  // opens it.
  std::ofstream(root + "manifest/default.json") << manifest;
  return root;
}
}  // namespace

TEST(Assets, RootGetsATrailingSlashAndDefaultsToTheExecutableFolder) {
  flx::assets::setRoot("/some/where");
  EXPECT_EQ(flx::assets::root(), "/some/where/");
  EXPECT_EQ(flx::assets::fullPath("assets/images/a.png"), "/some/where/assets/images/a.png");
  flx::assets::setRoot("/already/");
  EXPECT_EQ(flx::assets::root(), "/already/");
  // An empty root selects the executable's folder; it is not turned into "/".
  flx::assets::setRoot("");
  EXPECT_EQ(flx::assets::root(), flx::assets::executableDir());
  EXPECT_EQ(flx::assets::root().back(), '/');
}

TEST(Assets, ManifestReaderSkipsUnknownKeysAndReportsBrokenFiles) {
  flx::log::clear();
  flx::log::setEcho(false);
  flx::assets::setRoot(writeRoot("manifest_ok",
                                 R"({"name": "default", "extra": {"a": [1, 2]}, "assets": [
                                   {"path": "assets/images/a.png", "type": "image", "preload": true, "size": 3},
                                   {"path": "assets/sounds/b.wav", "type": "sound", "preload": false}]})"));
  auto entries = flx::assets::readManifest();
  // ASSERT rather than EXPECT, since entries[1] below would be out of range on a shorter list.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].type, "sound");
  EXPECT_FALSE(entries[1].preload);
  // The unknown keys "extra" and "size" must be passed over without a log line.
  EXPECT_TRUE(flx::log::lines().empty());

  // The bare word maybe is not a JSON value, so parsing fails inside an entry.
  flx::assets::setRoot(writeRoot("manifest_bad", R"({"assets": [{"path": "x", "preload": maybe}]})"));
  entries = flx::assets::readManifest();
  ASSERT_EQ(flx::log::lines().size(), 1u);
  EXPECT_NE(flx::log::lines()[0].find("bad manifest"), std::string::npos);

  flx::assets::setRoot(::testing::TempDir() + "no_such_root");
  EXPECT_TRUE(flx::assets::readManifest().empty());
  // The log was not cleared in between: one line from the broken manifest plus one from the
  // missing root makes 2.
  EXPECT_EQ(flx::log::lines().size(), 2u);
  flx::log::setEcho(true);
}

TEST(Assets, PreloadOfAMissingFileTracesOneLineNamingIt) {
  qhtest::TestGame tg;
  flx::assets::setRoot(writeRoot("preload_missing", "{}"));
  // Cleared after the game and root are set up, so that only lines from the preloads are compared.
  flx::log::clear();
  flx::log::setEcho(false);
  flx::assets::preloadEntry({"assets/images/gone.png", "image", true});
  flx::assets::preloadEntry({"assets/sounds/gone.wav", "sound", true});
  // A "text" entry is reported under the general "asset" prefix, unlike images and sounds.
  flx::assets::preloadEntry({"assets/maps/gone.tmx", "text", true});
  EXPECT_EQ(flx::log::lines(), (std::vector<std::string>{"image: cannot read assets/images/gone.png (missing)",
                                                         "sound: cannot read assets/sounds/gone.wav (missing)",
                                                         "asset: cannot read assets/maps/gone.tmx (missing)"}));
  flx::log::setEcho(true);
}
