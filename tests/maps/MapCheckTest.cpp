// The map checker on fixture maps, one mistake each, and the message each must give; the shipped
// levels pass it.
#include "MapCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A small level that passes: ground at row 12, an upper floor at row 6 from column 12 on with a
// one-tile hole at column 16, and a ladder through it. The horse stands at the west end; the
// throne and crown are upstairs; a sword guard patrols the ground between two nodes.
const std::vector<std::string> TERRAIN = {
    "..............................",  // 0
    "..............................",
    "..............................",
    "..............................",
    "..............................",
    "..............................",  // 5
    "............####.#############",
    "..............................",
    "..............................",
    "..............................",
    "..............................",  // 10
    "..............................",
    "##############################",
    "##############################",
};

// Every position here fits TERRAIN's 16 px tiles. The ground's top edge is at 12 * 16 = 192 and
// the upper floor's at 6 * 16 = 96, so the tree ends at 128 + 64 = 192 and the throne at 48 + 48 =
// 96. The ladder stands in column 16 (256 / 16) and runs from 80, one tile above the upper floor,
// to 192. The order counts too: tree, torch and throne come before the player, the enemy after.
// The cases search this text literally, so a changed space or attribute order breaks their edits.
const char* const OBJECTS =
    "  <object id=\"1\" type=\"tree\" x=\"80\" y=\"128\" width=\"48\" height=\"64\"/>\n"
    "  <object id=\"2\" type=\"torch\" x=\"200\" y=\"150\" width=\"16\" height=\"16\"/>\n"
    "  <object id=\"3\" name=\"throne\" type=\"throne\" x=\"384\" y=\"48\" width=\"32\" height=\"48\"/>\n"
    "  <object id=\"4\" name=\"jim\" type=\"player\" x=\"32\" y=\"160\" width=\"44\" height=\"32\"/>\n"
    "  <object id=\"5\" name=\"crown\" type=\"crown\" x=\"352\" y=\"64\" width=\"16\" height=\"32\"/>\n"
    "  <object id=\"6\" type=\"ladder\" x=\"256\" y=\"80\" width=\"16\" height=\"112\"/>\n"
    "  <object id=\"7\" name=\"guard\" type=\"enemy\" x=\"97\" y=\"190\" width=\"14\" height=\"30\"/>\n"
    "  <object id=\"8\" type=\"door\" x=\"288\" y=\"144\" width=\"24\" height=\"48\"/>\n";

// Both points name the guard through enemy_name and lie either side of its start at x 97. They
// carry type="patrol", so the messages about them say "(patrol)"; points built by node() have no
// type and are reported without it.
const char* const NODES =
    "  <object id=\"10\" name=\"patrol\" type=\"patrol\" x=\"65\" y=\"190\">\n"
    "   <properties>\n    <property name=\"enemy_name\" value=\"guard\"/>\n   </properties>\n   <point/>\n  </object>\n"
    "  <object id=\"11\" name=\"patrol\" type=\"patrol\" x=\"161\" y=\"190\">\n"
    "   <properties>\n    <property name=\"enemy_name\" value=\"guard\"/>\n   </properties>\n   <point/>\n  </object>\n";

// The five properties the backdrop cases take away or spoil. base_offset 80 lies within the
// strip's 116 px, which the case with 130 passes.
const char* const PROPERTIES =
    "  <property name=\"background\" value=\"assets/images/trees.png\"/>\n"
    "  <property name=\"base_offset\" type=\"int\" value=\"80\"/>\n"
    "  <property name=\"gradient_1\" type=\"color\" value=\"#fff08060\"/>\n"
    "  <property name=\"gradient_2\" type=\"color\" value=\"#ff8a2430\"/>\n"
    "  <property name=\"offset\" type=\"int\" value=\"36\"/>\n";

// A fixture map as Tiled 1.8 saves one; a case changes the terrain, adds objects or edits the text.
struct Fixture {
  // Each fixture starts from its own copies of the shared constants, so what one case changes
  // never reaches the next.
  std::vector<std::string> terrain = TERRAIN;
  std::string objects = OBJECTS;
  std::string nodes = NODES;
  // Pairs of search text and replacement, kept in the order they were asked for, since a later
  // edit may match what an earlier one wrote.
  std::vector<std::pair<std::string, std::string>> edits;

  // Only records the change. The search happens in tmx(), so text that doesn't occur goes
  // unnoticed until then.
  void edit(std::string from, std::string to) { edits.emplace_back(std::move(from), std::move(to)); }
  // Both corners are included and must lie inside the 30 x 14 grid: columns 0 to 29, rows 0 to 13.
  // For example fill(9, 12, 9, 13, '.') opens a hole one column wide through both ground rows. It
  // changes the terrain before the text is built, unlike edit().
  void fill(int column0, int row0, int column1, int row1, char c) {
    for (int r = row0; r <= row1; ++r) {
      for (int col = column0; col <= column1; ++col) terrain[static_cast<std::size_t>(r)][static_cast<std::size_t>(col)] = c;
    }
  }

  // Writes one tile layer as CSV, its size taken from the terrain. With solid false every cell is
  // 0, so back, mid and front are empty layers of the right size and only collide carries the
  // terrain.
  std::string layer(int id, const char* name, bool solid) const {
    const int w = static_cast<int>(terrain.front().size());
    const int h = static_cast<int>(terrain.size());
    std::string out = " <layer id=\"" + std::to_string(id) + "\" name=\"" + name + "\" width=\"" + std::to_string(w) +
                      "\" height=\"" + std::to_string(h) + "\">\n  <data encoding=\"csv\">\n";
    for (int r = 0; r < h; ++r) {
      for (int c = 0; c < w; ++c) {
        // The condition groups as (solid and '#') ? "17" : "0". In Tiled's format 0 means no tile,
        // and 17 is within the 208 ids that the tile set in tmx() declares from 1 on.
        out += solid && terrain[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == '#' ? "17" : "0";
        // A comma follows each value but the very last, also at a row's end: 30 x 14 = 420 values
        // take 419 commas.
        if (r + 1 < h || c + 1 < w) out += ",";
      }
      out += "\n";
    }
    return out + "</data>\n </layer>\n";
  }

  // The text, or "" when an edit found nothing to change (the case would test nothing).
  std::string tmx() const {
    // The whole document is put together first and edited after, so an edit can reach the header,
    // the tile set, a layer's name or an object alike. Layers come out in the order the game
    // needs: back, mid, front, collide, objects, nodes.
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<map version=\"1.8\" tiledversion=\"1.8.2\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"" +
        std::to_string(terrain.front().size()) + "\" height=\"" + std::to_string(terrain.size()) +
        "\" tilewidth=\"16\" tileheight=\"16\" infinite=\"0\" backgroundcolor=\"#4a1420\" nextlayerid=\"7\" "
        "nextobjectid=\"40\">\n <properties>\n" +
        PROPERTIES +
        " </properties>\n"
        " <tileset firstgid=\"1\" name=\"level1_tiles\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"208\" "
        "columns=\"16\">\n  <image source=\"level1_tiles.png\" width=\"256\" height=\"208\"/>\n </tileset>\n" +
        layer(1, "back", false) + layer(2, "mid", false) + layer(3, "front", false) + layer(4, "collide", true) +
        " <objectgroup id=\"5\" name=\"objects\">\n" + objects + " </objectgroup>\n <objectgroup id=\"6\" name=\"nodes\">\n" +
        nodes + " </objectgroup>\n</map>\n";
    // Edits run one after another over the finished text, and each replaces only the first match
    // from the top. Where the same text occurs more than once, the layer or object written earlier
    // is the one that changes.
    for (const auto& [from, to] : edits) {
      const std::size_t at = out.find(from);
      // One failed edit voids the whole text. The table-driven tests assert that the text isn't
      // empty before they trust a result.
      if (at == std::string::npos) return "";
      out.replace(at, from.size(), to);
    }
    return out;
  }
};

// Builds a patrol point that belongs to an enemy by its enemy_name property. It writes no type
// attribute, so the expected messages call it 'object 12 "patrol" at ...' with no "(patrol)" after
// the name.
std::string node(int id, const std::string& enemy, int x, int y, const std::string& name = "patrol") {
  return "  <object id=\"" + std::to_string(id) + "\" name=\"" + name + "\" x=\"" + std::to_string(x) + "\" y=\"" +
         std::to_string(y) + "\">\n   <properties>\n    <property name=\"enemy_name\" value=\"" + enemy +
         "\"/>\n   </properties>\n   <point/>\n  </object>\n";
}

// Builds the text afresh on every call, so a fixture may be checked, changed and checked again.
// The template test calls checkText itself because there the map's path matters.
MapCheck::Result check(const Fixture& f) { return MapCheck::checkText(f.tmx(), "fixture.tmx"); }

// Each problem starts on a new line, so the list reads well after any text before it in a failure
// message. No problems give an empty string.
std::string listed(const std::vector<std::string>& problems) {
  std::string out;
  for (const std::string& p : problems) out += "\n  " + p;
  return out;
}

// One row of the table: a change to a passing fixture and what the checker must then say.
// EachMistakeGivesItsMessage gives each row a new Fixture.
struct Mistake {
  const char* what;
  std::function<void(Fixture&)> make;
  // Compared as a prefix, so a row can stop where the details begin: "the route stops at" matches
  // whatever place follows.
  const char* message;  // must be one of the problems, word for word from its start
  // False only lifts the limit on the count; further problems are then allowed, not required.
  bool alone;           // and the only one: nothing that follows from it is reported again
};

// An upper guard on the hall floor (row 6) with its patrol from `from` to `to` (pixels).
void upperGuard(Fixture& f, const char* type, int start, int from, int to) {
  // Placed at y 94, 2 px above the upper floor's top edge at 96, just as the ground guard's 190 is
  // 2 px above 192. Appending keeps it behind the player object. The ids 20 to 22 are fixed, so
  // call this once per fixture.
  f.objects += "  <object id=\"20\" name=\"upper\" type=\"" + std::string(type) + "\" x=\"" + std::to_string(start) +
               "\" y=\"94\" width=\"14\" height=\"30\"/>\n";
  // The first point is the one nearer the ladder at x 256. The distances expected below fit these
  // numbers: the sword guard turning at 305 and sliding on 16 px reaches 289, 33 px from 256,
  // while the archer at 400 is 400 - 256 = 144 px away.
  f.nodes += node(21, "upper", from, 94) + node(22, "upper", to, 94);
}

// The rows share nothing and can stand in any order. A new row needs search text that occurs in
// the fixture exactly as tmx() writes it, and a message with the ids and positions that hold after
// the change.
const Mistake kMistakes[] = {
    // Layers: one message, and nothing of what would follow from the missing layer.
    {"collide layer renamed", [](Fixture& f) { f.edit("name=\"collide\"", "name=\"Collide\""); },
     "layer \"Collide\" is not one the game knows, so it is ignored; did you mean \"collide\"?", true},
    {"nodes layer before objects",
     [](Fixture& f) {
       // Swaps two names by way of a third. Renaming "objects" straight to "nodes" would leave two
       // layers of that name, and the next edit, which takes the first match, would turn the same
       // one back.
       f.edit("name=\"objects\"", "name=\"swap\"");
       f.edit("name=\"nodes\"", "name=\"objects\"");
       f.edit("name=\"swap\"", "name=\"nodes\"");
     },
     "layers are in the order back, mid, front, collide, nodes, objects; the game needs back, mid, front, collide, "
     "objects, nodes",
     true},
    {"objects layer missing", [](Fixture& f) { f.edit(" <objectgroup id=\"5\" name=\"objects\">", " <objectgroup id=\"5\" name=\"things\">"); },
     "layer \"things\" is not one the game knows, so it is ignored", false},
    {"infinite map", [](Fixture& f) { f.edit("infinite=\"0\"", "infinite=\"1\""); },
     "the map is infinite; the game needs a fixed size", false},
    {"tiles of 32 px", [](Fixture& f) { f.edit("tilewidth=\"16\" tileheight=\"16\" infinite", "tilewidth=\"32\" tileheight=\"32\" infinite"); },
     "tiles are 32 x 32, the game draws 16 x 16", false},
    // The backdrop.
    {"gradient missing", [](Fixture& f) { f.edit("  <property name=\"gradient_2\" type=\"color\" value=\"#ff8a2430\"/>\n", ""); },
     "map property \"gradient_2\" is missing (the backdrop needs it)", true},
    {"offset in words", [](Fixture& f) { f.edit("type=\"int\" value=\"36\"", "value=\"forty\""); },
     "map property \"offset\" = \"forty\" is not a whole number", true},
    {"base_offset past the strip", [](Fixture& f) { f.edit("type=\"int\" value=\"80\"", "type=\"int\" value=\"130\""); },
     "map property \"base_offset\" = 130 passes the strip's height (116 px)", true},
    {"colour by name", [](Fixture& f) { f.edit("type=\"color\" value=\"#fff08060\"", "value=\"red\""); },
     "map property \"gradient_1\" = \"red\" is not a colour: write #RRGGBB", true},
    {"colour property the editor would not write", [](Fixture& f) { f.edit("type=\"color\" value=\"#fff08060\"", "type=\"color\" value=\"#zzf08060\""); },
     "map property \"gradient_1\" = \"#zzf08060\" is not a colour: pick it again in Tiled's colour chooser", true},
    {"background colour of the map", [](Fixture& f) { f.edit("backgroundcolor=\"#4a1420\"", "backgroundcolor=\"#4a142g\""); },
     "the map's background colour (backgroundcolor=\"#4a142g\") is not a colour: set it again in Tiled under Map > Map "
     "Properties > Background Color",
     true},
    {"colour of five digits", [](Fixture& f) { f.edit("type=\"color\" value=\"#fff08060\"", "value=\"#F0806\""); },
     "map property \"gradient_1\" = \"#F0806\" is not a colour", true},
    // The one tile set.
    {"another tile image", [](Fixture& f) { f.edit("source=\"level1_tiles.png\"", "source=\"castle_tiles.png\""); },
     "the tile set's image is \"castle_tiles.png\", but the game draws every level with \"level1_tiles.png\"", true},
    {"tile set renamed", [](Fixture& f) { f.edit("name=\"level1_tiles\"", "name=\"castle\""); },
     "the tile set is named \"castle\"; the game's one set is \"level1_tiles\"", true},
    // Object types and names.
    {"type in capitals", [](Fixture& f) { f.edit("type=\"ladder\"", "type=\"Ladder\""); },
     "object 6 (Ladder) at (256, 80) has type \"Ladder\", which the game does not know; did you mean \"ladder\"?",
     false},
    {"type misspelt", [](Fixture& f) { f.edit("type=\"throne\"", "type=\"thorne\""); },
     "object 3 \"throne\" (thorne) at (384, 48) has type \"thorne\", which the game does not know; did you mean "
     "\"throne\"?",
     true},
    {"the one crown misspelt", [](Fixture& f) { f.edit("type=\"crown\"", "type=\"crwn\""); },
     "object 5 \"crown\" (crwn) at (352, 64) has type \"crwn\", which the game does not know; did you mean \"crown\"?",
     true},
    {"type of nothing the game has", [](Fixture& f) { f.edit("type=\"torch\"", "type=\"dragon\""); },
     "object 2 (dragon) at (200, 150) has type \"dragon\", which the game does not know (known: campfire, crown, "
     "door, enemy, enemy_bow, ladder, player, throne, tirefire, torch, tree, water)",
     true},
    {"no type", [](Fixture& f) { f.edit(" type=\"torch\"", ""); },
     "object 2 at (200, 150) has no type, so the game makes nothing of it", true},
    {"enemy without a name", [](Fixture& f) { f.edit(" name=\"guard\"", ""); },
     "object 7 (enemy) at (97, 190) has no name; its patrol nodes find it by name", false},
    {"patrol of a nameless enemy", [](Fixture& f) { f.edit(" name=\"guard\"", ""); },
     "object 10 \"patrol\" (patrol) at (65, 190) names no enemy: enemy_name \"guard\"; object 7 (enemy) at (97, 190) "
     "has no name: is it this one?",
     false},
    {"two enemies of one name",
     [](Fixture& f) { f.objects += "  <object id=\"9\" name=\"guard\" type=\"enemy\" x=\"177\" y=\"190\" width=\"14\" height=\"30\"/>\n"; },
     "object 7 \"guard\" (enemy) at (97, 190) has the same name as object 9 \"guard\" (enemy) at (177, 190); each patrol "
     "node of \"guard\" goes to all of them",
     true},
    {"a copied enemy not renamed",
     [](Fixture& f) {
       // The copy keeps the name "guard", which the row above shows to be a mistake of its own, so
       // this row doesn't ask for a single problem.
       f.objects += "  <object id=\"9\" name=\"guard\" type=\"enemy\" x=\"177\" y=\"190\" width=\"14\" height=\"30\"/>\n";
       // The point names "yard", an enemy that doesn't exist. The message is expected to point at
       // the enemies sharing a name, as one of them was probably meant to be "yard".
       f.nodes += node(12, "yard", 200, 190);
     },
     "object 12 \"patrol\" at (200, 190) names no enemy: enemy_name \"yard\"; is it one of the enemies named \"guard\"?",
     false},
    {"door without a size", [](Fixture& f) { f.edit("type=\"door\" x=\"288\" y=\"144\" width=\"24\" height=\"48\"", "type=\"door\" x=\"288\" y=\"144\""); },
     "object 8 (door) at (288, 144) has no size (its usual size is 24 x 48)", true},
    // Nodes.
    {"node misnamed", [](Fixture& f) { f.edit("name=\"patrol\" type=\"patrol\" x=\"161\"", "name=\"patorl\" x=\"161\""); },
     "object 11 \"patorl\" at (161, 190) is named \"patorl\"; the game only knows \"patrol\" nodes; did you mean "
     "\"patrol\"?",
     true},
    {"node with its enemy_name left empty", [](Fixture& f) { f.nodes += node(12, "", 120, 190); },
     "object 12 \"patrol\" at (120, 190) has an enemy_name that is empty; write the name of the enemy", true},
    {"node without enemy_name",
     [](Fixture& f) { f.nodes += "  <object id=\"12\" name=\"patrol\" x=\"120\" y=\"190\">\n   <point/>\n  </object>\n"; },
     "object 12 \"patrol\" at (120, 190) has no enemy_name property", true},
    // The other object layer: said once, and checked as if on its own layer from then on.
    {"patrol node on the objects layer",
     [](Fixture& f) {
       // One point stays on the nodes layer and its partner moves to the objects layer. The
       // guard's patrol is whole again only if the misplaced point still counts, which is why this
       // must be the sole problem.
       f.nodes = node(10, "guard", 65, 190);
       f.objects += node(11, "guard", 161, 190);
     },
     "object 11 \"patrol\" at (161, 190) is on the wrong layer: it is on \"objects\", and patrol nodes belong on "
     "\"nodes\" (move it there)",
     true},
    {"enemy on the nodes layer",
     [](Fixture& f) {
       // Must equal the guard's line in OBJECTS character for character, as it serves both as the
       // search text and as the line added to the other layer.
       const std::string guard = "  <object id=\"7\" name=\"guard\" type=\"enemy\" x=\"97\" y=\"190\" width=\"14\" height=\"30\"/>\n";
       f.edit(guard, "");
       // By the time the edit runs, the text holds this line twice. The objects layer is written
       // first, so the edit removes that copy and the one on the nodes layer stays.
       f.nodes += guard;
     },
     "object 7 \"guard\" (enemy) at (97, 190) is on the wrong layer: it is on \"nodes\", and enemy objects belong on "
     "\"objects\" (move it there)",
     true},
    // Walking the patrol: the first thing in the enemy's way, by its tile.
    {"a wall between two patrol points", [](Fixture& f) { f.fill(8, 10, 8, 10, '#'); },
     "object 7 \"guard\" (enemy) at (97, 190) cannot walk its patrol from object 10 \"patrol\" (patrol) at (65, 190) to "
     "object 11 \"patrol\" (patrol) at (161, 190): a wall (the collide tile (8, 10) at (128, 160)) is in the way on its "
     "floor (row 12)",
     true},
    {"a wall before the first patrol point",
     [](Fixture& f) {
       // The block fills x 128 to 143 and y 160 to 175, between the guard's start at 97 and its
       // first point at 161.
       f.fill(8, 10, 8, 10, '#');
       // Both points now lie beyond the block, so the guard is stopped on its way to the patrol
       // and not within it. That gives a different message from the row above.
       f.nodes = node(10, "guard", 161, 190) + node(11, "guard", 200, 190);
     },
     "object 7 \"guard\" (enemy) at (97, 190) cannot walk to its first patrol point, object 10 \"patrol\" at (161, 190): a "
     "wall (the collide tile (8, 10) at (128, 160))",
     true},
    {"a hole between two patrol points", [](Fixture& f) { f.fill(9, 12, 9, 13, '.'); },
     "object 7 \"guard\" (enemy) at (97, 190) cannot walk its patrol from object 10 \"patrol\" (patrol) at (65, 190) to "
     "object 11 \"patrol\" (patrol) at (161, 190): a gap (no floor under column 9, x 144 to 159) is in the way",
     true},
    {"a sword enemy sliding into a hole past its point", [](Fixture& f) { f.fill(11, 12, 11, 13, '.'); },
     "object 7 \"guard\" (enemy) at (97, 190) slides on about 16 px past its patrol point object 11 \"patrol\" (patrol) "
     "at (161, 190) as it turns there, into a gap (no floor under column 11, x 176 to 191) on its floor (row 12)",
     true},
    {"enemy_name misspelt", [](Fixture& f) { f.nodes += node(12, "gaurd", 120, 190); },
     "object 12 \"patrol\" at (120, 190) names no enemy: enemy_name \"gaurd\"; did you mean \"guard\"?", true},
    {"enemy without patrol points", [](Fixture& f) { f.nodes.clear(); },
     "object 7 \"guard\" (enemy) at (97, 190) has no patrol points", true},
    {"patrol point upstairs", [](Fixture& f) { f.nodes += node(12, "guard", 400, 94); },
     "object 12 \"patrol\" at (400, 94), a patrol point of \"guard\", is not on its walkable floor (row 12): it is drawn over the floor of row 6", true},
    // The order of the objects.
    {"no player", [](Fixture& f) { f.edit("type=\"player\"", "type=\"tree\""); },
     "no player object: the map needs exactly one (the horse where Jim starts", false},
    {"two crowns",
     [](Fixture& f) { f.objects += "  <object id=\"9\" type=\"crown\" x=\"400\" y=\"160\" width=\"16\" height=\"32\"/>\n"; },
     "2 crown objects, where the map needs exactly one: object 5 \"crown\" (crown) at (352, 64) and object 9 (crown) at "
     "(400, 160)",
     true},
    {"no throne", [](Fixture& f) { f.edit("type=\"throne\"", "type=\"tree\""); }, "no throne", true},
    {"enemy before the player",
     [](Fixture& f) {
       // Put in front of the whole list, which places it before the player. Every other added
       // enemy is appended and so comes after.
       f.objects = "  <object id=\"9\" name=\"early\" type=\"enemy\" x=\"113\" y=\"190\" width=\"14\" height=\"30\"/>\n" + f.objects;
       // Gives the extra enemy a patrol point; without one it would also be reported for having
       // none, and this row allows one problem.
       f.nodes += node(12, "early", 120, 190);
     },
     "object 9 \"early\" (enemy) at (113, 190) comes before the player object", true},
    {"scenery after the player",
     [](Fixture& f) { f.objects += "  <object id=\"9\" type=\"campfire\" x=\"224\" y=\"176\" width=\"16\" height=\"16\"/>\n"; },
     "object 9 (campfire) at (224, 176) comes after the player and would be drawn over Jim", true},
    // Standing on floors.
    {"spawn in the air", [](Fixture& f) { f.edit("type=\"player\" x=\"32\" y=\"160\"", "type=\"player\" x=\"32\" y=\"150\""); },
     "object 4 \"jim\" (player) at (32, 150): Jim does not stand on a floor at the spawn", true},
    {"tree sunk into the ground", [](Fixture& f) { f.edit("type=\"tree\" x=\"80\" y=\"128\"", "type=\"tree\" x=\"80\" y=\"144\""); },
     "object 1 (tree) at (80, 144) stands inside the terrain (the collide tile (5, 12) at (80, 192))", true},
    {"tree floating", [](Fixture& f) { f.edit("type=\"tree\" x=\"80\" y=\"128\"", "type=\"tree\" x=\"80\" y=\"120\""); },
     "object 1 (tree) at (80, 120) does not stand on a floor: its bottom edge (y + height = 184) is not on a tile's "
     "top",
     true},
    {"throne over the hole's edge of the floor", [](Fixture& f) { f.fill(12, 6, 29, 6, '.'); f.fill(12, 6, 23, 6, '#'); f.fill(16, 6, 16, 6, '.'); f.fill(26, 6, 29, 6, '#'); },
     "object 3 \"throne\" (throne) at (384, 48) does not stand on a floor: nothing solid under it on row 6", true},
    // Enemies.
    {"enemy inside a wall", [](Fixture& f) {
       // Tile (6, 9) covers x 96 to 111 and y 144 to 159. The expected message puts the guard's
       // body at (97, 150), 40 px above the y of its object, and so inside this tile.
       f.fill(6, 9, 6, 9, '#');
       // At x 80 the tree spans 80 to 127 and y 128 to 191, which takes in the new tile, so it
       // would be a second object inside the terrain. It moves along the ground to clear space.
       f.edit("type=\"tree\" x=\"80\"", "type=\"tree\" x=\"400\"");
     },
     "object 7 \"guard\" (enemy) at (97, 190): its body appears inside the terrain at (97, 150), in the collide tile "
     "(6, 9) at (96, 144)",
     true},
    {"sword patrol within sight of the ladder top", [](Fixture& f) { upperGuard(f, "enemy", 337, 305, 400); },
     "object 20 \"upper\" (enemy) at (337, 94): its patrol comes within 33 px of the top of the ladder at column 16; "
     "it sees Jim 70 px away",
     true},
    {"archer patrol within sight of the ladder top", [](Fixture& f) { upperGuard(f, "enemy_bow", 400, 400, 450); },
     "object 20 \"upper\" (enemy_bow) at (400, 94): its patrol comes within 144 px of the top of the ladder at column "
     "16; it sees Jim 200 px away",
     true},
    // Ladders.
    {"ladder beside its hole", [](Fixture& f) { f.edit("type=\"ladder\" x=\"256\"", "type=\"ladder\" x=\"262\""); },
     "object 6 (ladder) at (262, 80): the climb jams under the collide tile (17, 6) at (272, 96); the hole must line up "
     "with the ladder",
     false},
    {"ladder stopping under the floor it leads to",
     [](Fixture& f) { f.edit("type=\"ladder\" x=\"256\" y=\"80\" width=\"16\" height=\"112\"", "type=\"ladder\" x=\"256\" y=\"104\" width=\"16\" height=\"88\""); },
     "object 6 (ladder) at (256, 104): Jim cannot step off at its top and is stranded there", false},
    {"ladder ending above the ground",
     [](Fixture& f) { f.edit("type=\"ladder\" x=\"256\" y=\"80\" width=\"16\" height=\"112\"", "type=\"ladder\" x=\"256\" y=\"80\" width=\"16\" height=\"64\""); },
     "object 6 (ladder) at (256, 80): its foot (y + height = 144) is not on a floor", false},
    // The route.
    {"no way up", [](Fixture& f) { f.edit("  <object id=\"6\" type=\"ladder\" x=\"256\" y=\"80\" width=\"16\" height=\"112\"/>\n", ""); },
     "object 5 \"crown\" (crown) at (352, 64) cannot be reached from the spawn: the route stops at (352, 192) (feet on "
     "row 12, column 22), 97 px away, the nearest Jim gets",
     true},
    {"a ledge four tiles up",
     [](Fixture& f) {
       // Fills columns 8 to 11 from row 8 down to the ground. The top is at y 128, which is 192 -
       // 128 = 64 px or four tiles up.
       f.fill(8, 8, 11, 11, '#');
       // Stands the crown on the ledge: 96 + 32 = 128, the ledge's top edge.
       f.edit("type=\"crown\" x=\"352\" y=\"64\"", "type=\"crown\" x=\"144\" y=\"96\"");
       f.edit("type=\"tree\" x=\"80\"", "type=\"tree\" x=\"64\"");
       // The usual second point at x 161 would lie inside the ledge, which spans 128 to 191, so
       // the patrol is cut short at 100 to keep the route the only problem.
       f.nodes = node(10, "guard", 65, 190) + node(11, "guard", 100, 190);
     },
     "object 5 \"crown\" (crown) at (144, 96) cannot be reached from the spawn: the route stops at", true},
    {"the way back cut off",
     [](Fixture& f) {
       // Jim starts upstairs and the ladder only spans the hole: he can drop, never climb back.
       f.edit("type=\"player\" x=\"32\" y=\"160\"", "type=\"player\" x=\"420\" y=\"64\"");
       // The crown goes down to the ground (160 + 32 = 192) while the player above starts on the
       // upper floor (64 + 32 = 96). Jim can reach it by dropping through the hole.
       f.edit("type=\"crown\" x=\"352\" y=\"64\"", "type=\"crown\" x=\"224\" y=\"160\"");
       // The ladder now ends at 80 + 16 = 96, six tiles above the ground. A ledge of four tiles is
       // already too high to jump, so there is no way back up.
       f.edit("type=\"ladder\" x=\"256\" y=\"80\" width=\"16\" height=\"112\"", "type=\"ladder\" x=\"256\" y=\"80\" width=\"16\" height=\"16\"");
       f.edit("type=\"throne\" x=\"384\"", "type=\"throne\" x=\"352\"");
       f.edit("type=\"tree\" x=\"80\"", "type=\"tree\" x=\"32\"");
     },
     "the way back from object 5 \"crown\" (crown) at (224, 160) to the spawn is cut off: it stops at", true},
};

}  // namespace

// The base for everything below: a row that expects exactly one problem can only hold while the
// unchanged fixture has none.
TEST(MapCheck, TheFixturePasses) {
  const MapCheck::Result r = check(Fixture{});
  EXPECT_TRUE(r.problems.empty()) << listed(r.problems);
  // An empty list says little by itself, so the summary must also speak of the places reached.
  EXPECT_NE(r.summary.find("places reachable"), std::string::npos) << r.summary;
}

TEST(MapCheck, EachMistakeGivesItsMessage) {
  for (const Mistake& m : kMistakes) {
    SCOPED_TRACE(m.what);
    // A new fixture for each row, so no terrain change or edit carries over from the row before.
    Fixture f;
    m.make(f);
    // Without this, a row whose search text no longer occurs would hand the checker an empty
    // string and judge the answer to that. The assertion ends the test at once, so the rows after
    // a broken one aren't tried.
    ASSERT_FALSE(f.tmx().empty()) << "an edit of this case matched nothing";
    const MapCheck::Result r = check(f);
    bool found = false;
    // rfind with position 0 can match only at the very start, so this asks whether the problem
    // begins with the message. Any place in the list will do.
    for (const std::string& p : r.problems) found = found || p.rfind(m.message, 0) == 0;
    EXPECT_TRUE(found) << "wanted: " << m.message << "\ngot:" << listed(r.problems);
    // Together with the match above, a count of one means that the expected message is the whole
    // report.
    if (m.alone) {
      EXPECT_EQ(r.problems.size(), 1u) << listed(r.problems);
    }
  }
}

// What plays as the designer means it, though it looks like a slip.
TEST(MapCheck, VariantsThatPlayAsMeantPass) {
  // The same kind of table as kMistakes but without messages, since each of these changes must
  // leave the list empty.
  const struct {
    const char* what;
    std::function<void(Fixture&)> make;
  } cases[] = {
      // The enemy starts right beside a block at body height and walks away from it; it never
      // turns at its start, so nothing slides into the block.
      {"enemy starting just past a block",
       [](Fixture& f) {
         // The block covers x 144 to 175 and y 160 to 175, so its right edge is at 176.
         f.fill(9, 10, 10, 10, '#');
         // Starts the guard at 177, 1 px past that edge.
         f.edit("type=\"enemy\" x=\"97\"", "type=\"enemy\" x=\"177\"");
         // The usual points at 65 and 161 would send it towards the block. These two, at 209 and
         // 240, lie to the right of the start, so the guard never comes back to it.
         f.nodes = node(10, "guard", 209, 190) + node(11, "guard", 240, 190);
       }},
      {"enemy starting a few px past a block",
       [](Fixture& f) {
         f.fill(9, 10, 10, 10, '#');
         // The same block and patrol as in the case before, but with a gap of 181 - 176 = 5 px.
         f.edit("type=\"enemy\" x=\"97\"", "type=\"enemy\" x=\"181\"");
         f.nodes = node(10, "guard", 209, 190) + node(11, "guard", 240, 190);
       }},
      // Where the editor drops the template: its body still appears in open space and drops
      // onto the floor its patrol is on.
      {"enemy dropped 24 px above its floor", [](Fixture& f) { f.edit("type=\"enemy\" x=\"97\" y=\"190\"", "type=\"enemy\" x=\"97\" y=\"166\""); }},
  };
  // Runs like the loop over kMistakes, with the same guard against edits that match nothing, but
  // any problem at all is a failure.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    c.make(f);
    ASSERT_FALSE(f.tmx().empty()) << "an edit of this case matched nothing";
    const MapCheck::Result r = check(f);
    EXPECT_TRUE(r.problems.empty()) << listed(r.problems);
  }
}

// A ledge three tiles up is one jump; the case above shows four is not.
TEST(MapCheck, JimJumpsOntoALedgeThreeTilesUp) {
  Fixture f;
  // One row lower than the ledge in kMistakes: the top is at 9 * 16 = 144, which is 192 - 144 = 48
  // px or three tiles up. The two cases pin the jump's limit from both sides, so change them
  // together.
  f.fill(8, 9, 11, 11, '#');
  // 112 + 32 = 144 puts the crown on the ledge's top.
  f.edit("type=\"crown\" x=\"352\" y=\"64\"", "type=\"crown\" x=\"144\" y=\"112\"");
  f.edit("type=\"tree\" x=\"80\"", "type=\"tree\" x=\"64\"");
  // Keeps the patrol to the left of the ledge, as the four-tile case does.
  f.nodes = node(10, "guard", 65, 190) + node(11, "guard", 100, 190);
  const MapCheck::Result r = check(f);
  EXPECT_TRUE(r.problems.empty()) << listed(r.problems);
}

// Positions as the editor may write them (fractions); data the engine's reader cannot decode is
// reported in the reader's own words.
TEST(MapCheck, ReadsTheMapAsTheEngineDoes) {
  Fixture f;
  // A fraction of a pixel must be read as a number and change nothing in the verdict.
  f.edit("type=\"player\" x=\"32\" y=\"160\"", "type=\"player\" x=\"32.4\" y=\"160\"");
  EXPECT_TRUE(check(f).problems.empty()) << listed(check(f).problems);
  Fixture broken;
  // Puts a letter where the first tile number stood. The line break and the "0," are part of the
  // search text, so it depends on how layer() lays out its rows. The first match is in the first
  // layer written, which is "back".
  broken.edit("<data encoding=\"csv\">\n0,", "<data encoding=\"csv\">\nx,");
  const MapCheck::Result r = check(broken);
  ASSERT_FALSE(r.problems.empty());
  // The problem must name the layer whose data can't be read.
  EXPECT_NE(r.problems.front().find("back"), std::string::npos) << listed(r.problems);
}

TEST(MapCheck, ShippedLevelsAreSound) {
  for (int level = 1; level <= 3; ++level) {
    // A relative path, so the test has to run from the directory that holds assets.
    const std::string path = "assets/maps/level" + std::to_string(level) + "_map.tmx";
    SCOPED_TRACE(path);
    const MapCheck::Result r = MapCheck::checkFile(path);
    EXPECT_TRUE(r.problems.empty()) << listed(r.problems);
  }
}

TEST(MapCheck, ExitsWithOneWhenAnyMapHasAProblem) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path();
  Fixture bad;
  // Leaves the map without a throne, which the table above shows to give one problem and no more.
  // The printed count below relies on that.
  bad.edit("type=\"throne\"", "type=\"tree\"");
  const struct {
    const char* file;
    std::string text;
  } files[] = {{"sound.tmx", Fixture{}.tmx()}, {"bad.tmx", bad.tmx()}};
  // Each stream is a temporary that closes at the end of its statement, so the file is fully
  // written before run() opens it.
  for (const auto& f : files) std::ofstream(dir / f.file, std::ios::binary) << f.text;
  std::ostringstream out;
  EXPECT_EQ(MapCheck::run({(dir / "sound.tmx").string()}, out), 0) << out.str();
  // One bad map among several is enough for exit code 1, even when a sound one comes first. Both
  // calls print to the same stream, so the text searched next also holds the first call's output.
  EXPECT_EQ(MapCheck::run({(dir / "sound.tmx").string(), (dir / "bad.tmx").string()}, out), 1);
  // Pins the printed form: file name, count with "problem" in the singular, then an indented line
  // for the problem. The closing line break shows that "no throne" is the full message.
  EXPECT_NE(out.str().find("bad.tmx: 1 problem\n  problem: no throne\n"), std::string::npos) << out.str();
  std::ostringstream missing;
  // A file that isn't there counts as a failure with a message of its own and must not pass in
  // silence.
  EXPECT_EQ(MapCheck::run({(dir / "absent.tmx").string()}, missing), 1);
  EXPECT_NE(missing.str().find("cannot read"), std::string::npos) << missing.str();
}

// A map with thousands of one mistake: each rule names its first five and counts the rest in
// one line; the header gives the whole count.
TEST(MapCheck, ARuleThatFindsManyNamesAFewAndCountsTheRest) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path();
  Fixture bulk;
  // Ids run from 20000 to 24999, clear of the fixture's own and of the nodes added below. An
  // unknown type is the one thing reported for each object, although it has no size either.
  for (int i = 0; i < 5000; ++i) {
    bulk.objects += "  <object id=\"" + std::to_string(20000 + i) + "\" type=\"goblin\" x=\"16\" y=\"16\"/>\n";
  }
  // Seven points without an enemy_name property: a second rule that passes the limit of five, so
  // the two rules' counts can be told apart.
  for (int i = 0; i < 7; ++i) {
    bulk.nodes += "  <object id=\"" + std::to_string(40000 + i) + "\" name=\"patrol\" x=\"0\" y=\"0\"/>\n";
  }
  const MapCheck::Result r = MapCheck::checkText(bulk.tmx(), "bulk.tmx");
  // The total counts all that was found, 5000 + 7, while the list of problems holds only the lines
  // to be shown.
  EXPECT_EQ(r.total, 5007u);
  std::size_t goblins = 0;
  std::size_t nameless = 0;
  std::vector<std::string> closing;
  for (const std::string& p : r.problems) {
    // Each comparison adds 0 or 1, so the three lines sort the list by rule: goblins, nodes
    // without a name, and the closing lines, known by the ellipsis they start with.
    goblins += p.find("\"goblin\"") != std::string::npos;
    nameless += p.find("has no enemy_name") != std::string::npos;
    if (p.starts_with("\u2026")) closing.push_back(p);
  }
  EXPECT_EQ(goblins, 5u);
  EXPECT_EQ(nameless, 5u);
  // 5000 - 5 = 4,995 with a thousands comma, and 7 - 5 = 2. The order is fixed as well: the object
  // types' count comes before the nodes'.
  EXPECT_EQ(closing, (std::vector<std::string>{"\u2026 and 4,995 more problems like the one above",
                                               "\u2026 and 2 more problems like the one above"}));
  // Five messages and one closing line for each of two rules: 2 * (5 + 1) = 12.
  ASSERT_LE(r.problems.size(), 12u);
  // Each count follows the last message of its own rule.
  for (std::size_t i = 0; i < r.problems.size(); ++i) {
    if (r.problems[i] == closing[0]) {
      EXPECT_NE(r.problems[i - 1].find("\"goblin\""), std::string::npos);
    }
    if (r.problems[i] == closing[1]) {
      EXPECT_NE(r.problems[i - 1].find("has no enemy_name"), std::string::npos);
    }
  }
  std::ofstream(dir / "bulk.tmx", std::ios::binary) << bulk.tmx();
  std::ostringstream out;
  EXPECT_EQ(MapCheck::run({(dir / "bulk.tmx").string()}, out), 1);
  const std::string printed = out.str();
  // The header gives the whole count, written here without a comma. A failure shows only the first
  // 300 characters of the output.
  EXPECT_NE(printed.find("bulk.tmx: 5007 problems\n"), std::string::npos) << printed.substr(0, 300);
  // One header line and at most 12 problem lines.
  EXPECT_LE(std::count(printed.begin(), printed.end(), '\n'), 13);
}

// A difference in capitals, missing letters and two swapped letters must still find the name.
// "dragon" is near nothing, and "ladder" is already a known name, so for both the answer is an
// empty string.
TEST(MapCheck, SuggestsOnlyNearNames) {
  const std::vector<std::string> known = {"ladder", "door", "enemy", "enemy_bow"};
  const struct {
    const char* word;
    const char* suggestion;
  } cases[] = {{"Ladder", "ladder"}, {"ladr", "ladder"}, {"enemy_bwo", "enemy_bow"}, {"dragon", ""}, {"ladder", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(MapCheck::nearest(c.word, known), c.suggestion);
  }
}

// An object dragged from the project's templates carries only its place: type and size come from
// the template, as the engine (and so the game) reads them.
TEST(MapCheck, ObjectsMadeFromTheTemplatesAreWhatTheyStandFor) {
  Fixture f;
  // The new door has no type, width or height of its own. It can pass only if all three are filled
  // in from the template, as an object without them is reported in the cases above.
  f.edit("<object id=\"8\" type=\"door\" x=\"288\" y=\"144\" width=\"24\" height=\"48\"/>",
         "<object id=\"8\" template=\"templates/door.tx\" x=\"288\" y=\"144\"/>");
  // The text is passed in directly; the path says where the map would lie. The template's name is
  // taken relative to that directory, here assets/maps/templates/door.tx.
  const MapCheck::Result beside = MapCheck::checkText(f.tmx(), "assets/maps/fixture.tmx");
  EXPECT_TRUE(beside.problems.empty()) << listed(beside.problems);
  // The same text under a directory without templates: an unreadable template must be reported,
  // and as the first problem.
  const MapCheck::Result elsewhere = MapCheck::checkText(f.tmx(), "elsewhere/fixture.tmx");
  ASSERT_FALSE(elsewhere.problems.empty());
  EXPECT_NE(elsewhere.problems.front().find("cannot read template"), std::string::npos) << listed(elsewhere.problems);
}
