// The editor's object types, templates and the tools' table are the game's own table, written out:
// a type changed in one place and not regenerated fails here.
#include "EditorFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "MapObjectTypes.h"

namespace {

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

const std::filesystem::path MAPS = "assets/maps";

}  // namespace

TEST(EditorFiles, CommittedFilesAreTheGamesTableWrittenOut) {
  for (const auto& [name, text] : EditorFiles::files()) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(std::filesystem::exists(MAPS / name)) << "run: quiverhold-sim --editor-files assets/maps";
    EXPECT_EQ(readFile(MAPS / name), text) << "out of date: run quiverhold-sim --editor-files assets/maps";
  }
}

TEST(EditorFiles, NoTemplateOfATypeTheGameNoLongerHas) {
  std::set<std::string> written;
  for (const auto& [name, text] : EditorFiles::files()) written.insert(name);
  for (const auto& entry : std::filesystem::directory_iterator(MAPS / "templates")) {
    EXPECT_TRUE(written.count("templates/" + entry.path().filename().string())) << entry.path();
  }
}

TEST(EditorFiles, TheProjectUsesTheseObjectTypes) {
  const std::string project = readFile(MAPS / "quiverhold.tiled-project");
  EXPECT_NE(project.find("\"objectTypesFile\": \"objecttypes.xml\""), std::string::npos) << project;
}

// What the designer sees must be what the loader builds: each kind named once, each with a colour
// and, where it has a body, its usual size.
TEST(EditorFiles, EveryKindHasOneTypeWithAColourAndASize) {
  std::set<MapObjectKind> kinds;
  for (const MapObjectType& t : MapObjectTypes::all()) {
    SCOPED_TRACE(std::string(t.name));
    EXPECT_TRUE(kinds.insert(t.kind).second) << "a kind with two names";
    EXPECT_EQ(MapObjectTypes::find(t.name, t.layer), &t);
    ASSERT_EQ(t.colour.size(), 7u);
    EXPECT_EQ(t.colour[0], '#');
    if (t.placement != MapPlacement::NODE) {
      EXPECT_GT(t.width, 0);
      EXPECT_GT(t.height, 0);
    }
  }
  EXPECT_EQ(MapObjectTypes::find("door")->width, 24);
  EXPECT_EQ(MapObjectTypes::find("door")->height, 48);
  // Patrol points are nodes; on the objects layer "patrol" is not a type.
  EXPECT_EQ(MapObjectTypes::find("patrol"), nullptr);
  ASSERT_NE(MapObjectTypes::find("patrol", "nodes"), nullptr);
  EXPECT_EQ(MapObjectTypes::find("patrol", "nodes")->properties.front().name, "enemy_name");
}
