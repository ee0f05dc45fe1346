// The editor's object types and templates, written from the game's table.
#include "EditorFiles.h"

#include <filesystem>

#include "MapObjectTypes.h"
#include "engine/platform/Files.h"
#include "engine/platform/NativePath.h"

namespace {

// These words fill the placement column of objecttypes.tsv, so a change of spelling changes that
// file for whatever reads it.
const char* placementName(MapPlacement p) {
  switch (p) {
    case MapPlacement::STANDING: return "standing";
    case MapPlacement::HANGING: return "hanging";
    case MapPlacement::OPENING: return "opening";
    case MapPlacement::FIGHTER: return "fighter";
    case MapPlacement::LADDER: return "ladder";
    case MapPlacement::AREA: return "area";
    case MapPlacement::NODE: return "node";
  }
  // Reached when the value is none of the cases above; the table cell is then empty.
  return "";
}

}  // namespace

// Builds the texts in memory and touches no disk; write() saves them in this order.
std::vector<std::pair<std::string, std::string>> EditorFiles::files() {
  std::vector<std::pair<std::string, std::string>> out;
  out.emplace_back("objecttypes.xml", MapObjectTypes::objectTypesXml());
  for (const MapObjectType& t : MapObjectTypes::all()) {
    out.emplace_back("templates/" + std::string(t.name) + ".tx", MapObjectTypes::templateXml(t));
  }
  // The map tools' copy: what Tiled's file cannot hold, where each kind goes and which are scenery.
  std::string table = "# written by quiverhold-sim --editor-files from the game's table of map object types\n"
                      "name\tlayer\tcolour\twidth\theight\tplacement\tscenery\n";
  for (const MapObjectType& t : MapObjectTypes::all()) {
    // The cells must keep the order of the header line above.
    table += std::string(t.name) + "\t" + std::string(t.layer) + "\t" + std::string(t.colour) + "\t" +
             std::to_string(t.width) + "\t" + std::to_string(t.height) + "\t" +
             placementName(t.placement) + "\t" + (t.scenery ? "yes" : "no") + "\n";
  }
  out.emplace_back("objecttypes.tsv", table);
  return out;
}

int EditorFiles::write(const std::string& dir, std::ostream& out) {
  for (const auto& [name, text] : files()) {
    // A slash is added when `dir` has text and does not end in one: "out" gives
    // "out/objecttypes.tsv", an empty `dir` gives "objecttypes.tsv".
    const std::string path = dir + (dir.empty() || dir.back() == '/' ? "" : "/") + name;
    std::error_code ec;
    // Makes templates/ too. Its error is not looked at: without the folder the write below fails
    // and gives the reason.
    std::filesystem::create_directories(flx::files::native(path).parent_path(), ec);
    std::string why;
    if (!flx::files::write(path, text, why)) {
      out << "quiverhold-sim: cannot write " << path << " (" << why << ")\n";
      // Files written before the failure stay on disk.
      return 1;
    }
    out << "wrote " << path << "\n";
  }
  return 0;
}
