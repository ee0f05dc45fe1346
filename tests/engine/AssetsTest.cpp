// The asset root rule, the manifest reader and the real manifest's coverage of the asset list.
#include "engine/core/Assets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "support/TestGame.h"

namespace {
std::string writeRoot(const std::string& name, const std::string& manifest) {
  const std::string root = ::testing::TempDir() + name + "/";
  std::filesystem::create_directories(root + "manifest");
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
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].type, "sound");
  EXPECT_FALSE(entries[1].preload);
  EXPECT_TRUE(flx::log::lines().empty());

  flx::assets::setRoot(writeRoot("manifest_bad", R"({"assets": [{"path": "x", "preload": maybe}]})"));
  entries = flx::assets::readManifest();
  ASSERT_EQ(flx::log::lines().size(), 1u);
  EXPECT_NE(flx::log::lines()[0].find("bad manifest"), std::string::npos);

  flx::assets::setRoot(::testing::TempDir() + "no_such_root");
  EXPECT_TRUE(flx::assets::readManifest().empty());
  EXPECT_EQ(flx::log::lines().size(), 2u);
  flx::log::setEcho(true);
}

TEST(Assets, PreloadOfAMissingFileTracesOneLineNamingIt) {
  qhtest::TestGame tg;
  flx::assets::setRoot(writeRoot("preload_missing", "{}"));
  flx::log::clear();
  flx::log::setEcho(false);
  flx::assets::preloadEntry({"assets/images/gone.png", "image", true});
  flx::assets::preloadEntry({"assets/sounds/gone.wav", "sound", true});
  flx::assets::preloadEntry({"assets/maps/gone.tmx", "text", true});
  EXPECT_EQ(flx::log::lines(), (std::vector<std::string>{"image: cannot read assets/images/gone.png (missing)",
                                                         "sound: cannot read assets/sounds/gone.wav (missing)",
                                                         "asset: cannot read assets/maps/gone.tmx (missing)"}));
  flx::log::setEcho(true);
}

// A manifest that lists hundreds of files the folder does not hold: the preload names a few and
// counts the rest, whatever kind of asset each entry is.
TEST(Assets, PreloadOfManyMissingFilesNamesAFewAndCountsTheRest) {
  std::string manifest = R"({"assets": [)";
  for (int i = 0; i < 600; ++i) {
    const char* kind = i % 3 == 0 ? "image" : i % 3 == 1 ? "sound" : "text";
    manifest += std::string(i ? "," : "") + R"({"path": "assets/gone/)" + std::to_string(i) + R"(.bin", "type": ")" +
                kind + R"("})";
  }
  manifest += "]}";
  qhtest::TestGame tg;
  flx::assets::setRoot(writeRoot("preload_many_missing", manifest));
  flx::log::clear();
  flx::log::setEcho(false);
  tg.game->preload();
  const auto& lines = flx::log::lines();
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "image: cannot read assets/gone/0.bin (missing)");
  EXPECT_EQ(lines[1], "sound: cannot read assets/gone/1.bin (missing)");
  EXPECT_EQ(lines[2], "asset: cannot read assets/gone/2.bin (missing)");
  EXPECT_EQ(lines[5], "\u2026 and 595 more problems with manifest entries");
  // The gathering ends with the preload: the next line is the game's own again.
  flx::log::trace("after");
  EXPECT_EQ(flx::log::lines().back(), "after");
  flx::log::setEcho(true);
}
