// The asset root rule, the manifest reader and the real manifest's coverage of the asset list.
#include "engine/core/Assets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "support/TestGame.h"

namespace {
// Builds a throwaway asset root under the test temp folder and returns it with a trailing slash,
// ready for setRoot. The manifest goes straight under the root, with no assets folder between
// them. No asset file is ever created, so anything the manifest lists is missing on disk. Calling
// it again with the same name replaces the earlier manifest, and the temporary stream closes at
// the end of its statement, so the text is on disk before the reader opens it.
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
  // A slash that is already there is kept and not doubled.
  flx::assets::setRoot("/already/");
  EXPECT_EQ(flx::assets::root(), "/already/");
  flx::assets::setRoot("");
  EXPECT_EQ(flx::assets::root(), flx::assets::executableDir());
  EXPECT_EQ(flx::assets::root().back(), '/');
}

TEST(Assets, ManifestReaderSkipsUnknownKeysAndReportsBrokenFiles) {
  flx::log::clear();
  // Lines are still recorded while echo is off, which is what the checks below count. The log and
  // the echo switch outlive a test, so the log is cleared first and echo is turned back on at the
  // end.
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

  // The bare word maybe is not a JSON value, so parsing breaks inside the first entry.
  flx::assets::setRoot(writeRoot("manifest_bad", R"({"assets": [{"path": "x", "preload": maybe}]})"));
  entries = flx::assets::readManifest();
  // Must be an ASSERT: the next line indexes lines()[0].
  ASSERT_EQ(flx::log::lines().size(), 1u);
  EXPECT_NE(flx::log::lines()[0].find("bad manifest"), std::string::npos);

  flx::assets::setRoot(::testing::TempDir() + "no_such_root");
  EXPECT_TRUE(flx::assets::readManifest().empty());
  // The log was not cleared in between, so this is a running total: one line for the broken
  // manifest and one for the missing root.
  EXPECT_EQ(flx::log::lines().size(), 2u);
  flx::log::setEcho(true);
}

// Entries the game cannot use are named, each with its number, and skipped; a broken manifest
// says that the reader stopped there.
TEST(Assets, ManifestEntriesTheGameCannotUseAreNamedAndSkipped) {
  flx::log::setEcho(false);
  const struct {
    const char* what;
    // Comma-separated JSON objects without the enclosing array; the loop below adds the brackets.
    std::string entries;
    std::vector<std::string> lines;  // after the manifest's path and ": "
    std::size_t usable;
  } cases[] = {
      {"no path", R"({"type": "image"}, {"path": "assets/a.png", "type": "image"})",
       {"entry 1 has no \"path\"; it is skipped"}, 1},
      {"an unknown type", R"({"path": "assets/a.png", "type": "picture"})",
       {"entry 1 (\"assets/a.png\") has the type \"picture\", not image, sound, music or text; it is skipped"}, 0},
      {"no type", R"({"path": "assets/a.png"})",
       {"entry 1 (\"assets/a.png\") has the type \"\", not image, sound, music or text; it is skipped"}, 0},
      {"out of the folder", R"({"path": "../../../etc/passwd", "type": "text"}, {"path": "assets/../../x", "type": "text"})",
       {"entry 1 (\"../../../etc/passwd\") is not inside the asset folder; it is skipped",
        "entry 2 (\"assets/../../x\") is not inside the asset folder; it is skipped"},
       0},
      {"absolute", R"({"path": "/etc/hostname", "type": "text"})",
       {"entry 1 (\"/etc/hostname\") is not inside the asset folder; it is skipped"}, 0},
      {"seven without a path", R"({}, {}, {}, {}, {}, {}, {})",
       {"entry 1 has no \"path\"; it is skipped", "entry 2 has no \"path\"; it is skipped",
        "entry 3 has no \"path\"; it is skipped", "entry 4 has no \"path\"; it is skipped",
        "entry 5 has no \"path\"; it is skipped", "\u2026 and 2 more bad manifest entries"},
       0},
  };
  // At most five bad entries are named and the rest are counted: seven entries without a path give
  // five lines and "2 more". The path "assets/../../x" goes down one folder and up two, so it ends
  // one level above the root and is refused although it begins with assets.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string root = writeRoot("manifest_entries", R"({"assets": [)" + c.entries + "]}");
    flx::assets::setRoot(root);
    flx::log::clear();
    const auto entries = flx::assets::readManifest();
    EXPECT_EQ(entries.size(), c.usable);
    std::vector<std::string> expected;
    // fullPath uses the current root, so the expected text can only be built after setRoot.
    for (const std::string& l : c.lines) expected.push_back("asset: " + flx::assets::fullPath("manifest/default.json") + ": " + l);
    EXPECT_EQ(flx::log::lines(), expected);
  }
  // The byte in the message counts from zero: 12 characters open the array, the first entry takes
  // 34, then comes a comma and a space, and the 3 stands 9 further on, at 57.
  flx::assets::setRoot(writeRoot("manifest_cut", R"({"assets": [{"path": "a.png", "type": "image"}, {"path": 3}]})"));
  flx::log::clear();
  EXPECT_EQ(flx::assets::readManifest().size(), 1u) << "the entries before the fault are read";
  ASSERT_EQ(flx::log::lines().size(), 1u);
  EXPECT_TRUE(flx::log::lines()[0].ends_with(
      "(\"path\" is not a string at byte 57); the entries after it are not read, their files load when first used"))
      << flx::log::lines()[0];
  // The root is shared state too, so it is pointed back at the repository for the tests that
  // follow.
  flx::assets::setRoot(qhtest::repoRoot());
  flx::log::setEcho(true);
}

// A source-tree layout (an assets folder) whose manifest was deleted is told by the path it had.
TEST(Assets, AMissingManifestIsNamedWhereTheFolderKeepsIt) {
  flx::log::setEcho(false);
  const std::string root = ::testing::TempDir() + "manifest_deleted/";
  std::filesystem::create_directories(root + "assets/images");
  flx::assets::setRoot(root);
  flx::log::clear();
  EXPECT_TRUE(flx::assets::readManifest().empty());
  ASSERT_EQ(flx::log::lines().size(), 1u);
  EXPECT_TRUE(flx::log::lines()[0].starts_with("asset: cannot read " + root + "assets/manifest/default.json ("))
      << flx::log::lines()[0];
  flx::assets::setRoot(qhtest::repoRoot());
  flx::log::setEcho(true);
}

TEST(Assets, PreloadOfAMissingFileTracesOneLineNamingIt) {
  qhtest::TestGame tg;
  flx::assets::setRoot(writeRoot("preload_missing", "{}"));
  flx::log::clear();
  flx::log::setEcho(false);
  // Called directly, each entry traces its own line at once; only Game's preload gathers them, as
  // the next test shows. The entry's type picks the prefix, and text uses the general "asset".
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
  // Kinds rotate image, sound, text, so the five named lines cover all three. No entry has a
  // preload key, yet all 600 are tried: 5 named and 595 counted.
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
  // Five named files plus the closing count.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "image: cannot read assets/gone/0.bin (missing)");
  EXPECT_EQ(lines[1], "sound: cannot read assets/gone/1.bin (missing)");
  EXPECT_EQ(lines[2], "asset: cannot read assets/gone/2.bin (missing)");
  EXPECT_EQ(lines[5], "\u2026 and 595 more problems with manifest entries");
  // The gathering ends with the preload: the next line is the game's own again.
  flx::log::trace("after");
  // If gathering were still on, this sixth-plus line would be counted rather than written out.
  EXPECT_EQ(flx::log::lines().back(), "after");
  flx::log::setEcho(true);
}
