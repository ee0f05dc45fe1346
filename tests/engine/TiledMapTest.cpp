// The Tiled map reader: every cell encoding, objects, groups, tile sets and its answer to bad files.
#include "engine/tiles/TiledMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tiles/TmxData.h"
#include "engine/tiles/TmxParser.h"

namespace {

// Loads maps from fixture files and from short texts in memory, then checks the cells, objects,
// layers and tile sets that come out and the lines left in the log. The in-memory maps mostly
// carry one fault each, so the reported line and the data that was kept can be tied to it. Fixture
// paths start at QH_ROOT, or at the current directory when that is not set. The log is shared by
// the whole program, so the test class clears it before each test, and a test that checks it for
// several maps clears it in between.
std::string fixture(const std::string& name) {
  const char* root = std::getenv("QH_ROOT");
  return std::string(root ? root : ".") + "/tests/engine/fixtures/tiles/" + name;
}

std::string readText(const std::string& path) {
  std::string text;
  std::string reason;
  // A failed read is recorded with its reason but does not stop the caller, which goes on with
  // whatever the text holds.
  EXPECT_TRUE(flx::TmxParser::readFile(path, text, reason)) << path << ": " << reason;
  return text;
}

// Finds a tile layer by name. The type is checked before the cast because layers come back as
// their base class, and casting another kind would be undefined. Null means either that the name
// is absent or that the layer is of another kind.
const flx::TiledTileLayer* tileLayer(const flx::TiledMap& map, const std::string& name) {
  const flx::TiledLayer* layer = map.getLayer(name);
  if (layer == nullptr || layer->type != flx::TiledLayerType::TILE) return nullptr;
  return static_cast<const flx::TiledTileLayer*>(layer);
}

// The counterpart of tileLayer() for object layers, with the same two reasons for null.
const flx::TiledObjectLayer* objectLayer(const flx::TiledMap& map, const std::string& name) {
  const flx::TiledLayer* layer = map.getLayer(name);
  if (layer == nullptr || layer->type != flx::TiledLayerType::OBJECT) return nullptr;
  return static_cast<const flx::TiledObjectLayer*>(layer);
}

// A one-layer map around the given <data> element, for the bad-input cases.
std::string mapWithData(const std::string& data, const std::string& layerAttrs = "width=\"3\" height=\"2\"") {
  // The layer "good" comes after the one under test and is sound in itself, so a caller can check
  // that reading went on past the fault. layerAttrs replaces the size of the first layer only; the
  // map stays 3 x 2.
  return "<map version=\"1.8\" width=\"3\" height=\"2\" tilewidth=\"16\" tileheight=\"16\">"
         "<layer id=\"1\" name=\"ground\" " + layerAttrs + ">" + data + "</layer>"
         "<layer id=\"2\" name=\"good\" width=\"3\" height=\"2\"><data encoding=\"csv\">1,2,3,4,5,6</data></layer>"
         "</map>";
}

// Silences and empties the log before each test. Echo is turned back on in TearDown() because
// GoogleTest runs that even after a failed ASSERT has left the test body early.
class TiledMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    flx::log::setEcho(false);
    flx::log::clear();
  }
  void TearDown() override { flx::log::setEcho(true); }
};

TEST_F(TiledMapTest, EveryEncodingGivesTheSameCells) {
  const flx::TiledMap map(fixture("encodings.tmx"));
  ASSERT_TRUE(map.loaded());
  // The streamed message is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(map.problems().empty()) << map.problems().front();
  // The gids written by make_encodings.py, flip bits masked off and kept apart.
  const std::vector<int> cells{0, 1, 2, 3, 0, 0, 5, 6, 7, 8, 0, 12, 0, 0, 0, 0, 0, 0, 4, 4, 4, 4, 4, 0x0FFFFFFF};
  // The flags are the top four bits of the raw gid moved down: Tiled marks a horizontal flip with
  // 0x80000000, which becomes 8, a vertical one is 4 and a diagonal one 2. The last cell,
  // 0x0FFFFFFF, is the largest gid that fits below those bits.
  std::vector<std::uint8_t> flips(cells.size(), 0);
  flips[6] = 8;
  flips[7] = 4;
  flips[8] = 2;
  flips[9] = 8 | 4 | 2;
  // Each layer is named after the way its cells are written, and all of them are held to the same
  // two lists.
  for (const char* name : {"csv", "base64", "zlib", "gzip", "zstd", "xml"}) {
    SCOPED_TRACE(name);
    const flx::TiledTileLayer* layer = tileLayer(map, name);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->width, 6);
    EXPECT_EQ(layer->height, 4);
    EXPECT_EQ(layer->tileArray, cells);
    EXPECT_EQ(layer->flips, flips);
    EXPECT_EQ(layer->nonEmptyCount(), 14u);
    // Cells are stored row by row: column 5 of row 1 is index 1 x 6 + 5 = 11.
    EXPECT_EQ(layer->gidAt(5, 1), 12);
    EXPECT_EQ(layer->gidAt(6, 1), 0);  // outside the layer
  }
  EXPECT_TRUE(flx::log::lines().empty());
}

TEST_F(TiledMapTest, ReadsMapAttributesPropertiesAndTilesets) {
  const flx::TiledMap map(fixture("full.tmx"));
  ASSERT_TRUE(map.loaded());
  EXPECT_TRUE(map.problems().empty()) << map.problems().front();
  EXPECT_EQ(map.width, 4);
  EXPECT_EQ(map.height, 3);
  // width and height count cells, while the full sizes are in pixels: 4 x 16 = 64 and 3 x 16 = 48.
  EXPECT_EQ(map.fullWidth, 64);
  EXPECT_EQ(map.fullHeight, 48);
  EXPECT_TRUE(map.hasBackgroundColor);
  EXPECT_EQ(map.backgroundColor, 0x80123456u);  // alpha comes first in the file
  EXPECT_EQ(map.properties.get("offset"), "24");
  EXPECT_EQ(map.properties.find("offset")->type, "int");
  EXPECT_EQ(map.properties.get("story"), "first line\nsecond line");
  EXPECT_EQ(map.properties.get("spawn.facing"), "left");
  // The second argument is what get() returns for a name the map does not have.
  EXPECT_EQ(map.properties.get("missing", "none"), "none");

  ASSERT_EQ(map.tilesets.size(), 2u);
  EXPECT_EQ(map.tilesets[0].name, "inner");
  // The expected path goes through joinPath() as well, so that both sides are spelled in the same
  // normal form whatever QH_ROOT looks like.
  EXPECT_EQ(map.tilesets[0].imagePath, flx::tmx::joinPath("", fixture("sets/plain.png")));
  const flx::TiledTileset& outer = map.tilesets[1];
  EXPECT_EQ(outer.firstGID, 17);
  EXPECT_EQ(outer.name, "outer");
  EXPECT_EQ(outer.columns, 4);
  EXPECT_EQ(outer.properties.get("kind"), "external");
  // The .tsx names its image relative to itself, not to the map.
  EXPECT_EQ(outer.imagePath, map.tilesets[0].imagePath);
  // The second set starts at gid 17, so 16 still belongs to the first and 17 is the first tile of
  // the second. Gid 0 is an empty cell and has no owner.
  EXPECT_EQ(map.getGidOwner(16), &map.tilesets[0]);
  EXPECT_EQ(map.getGidOwner(17), &outer);
  EXPECT_EQ(map.getGidOwner(0), nullptr);
  EXPECT_EQ(tileLayer(map, "ground")->tileArray, (std::vector<int>{1, 2, 0, 17, 0, 0, 0, 0, 32, 0, 0, 3}));
}

// What one object of full.tmx must look like once read. Positions and sizes are whole numbers
// here, and a gid of -1 stands for an object without a tile.
struct ObjectCase {
  int id;
  int x, y, width, height;
  const char* name;
  const char* type;
  int gid;
};
const ObjectCase kObjectCases[] = {
    {1, 32, 48, 16, 31, "hero", "player", -1},  // fractions dropped
    {2, -7, 150, 0, 0, "", "marker", -1},      // no size, no type: the layer's defaultType; exponent form
    {3, 10, 20, 0, 0, "dot", "spot", -1},
    {4, 0, 0, 0, 0, "", "", -1},               // an explicit empty type stays empty
    {5, 64, 32, 16, 16, "flipped", "sign", 18},
    {6, 5, 6, 0, 0, "poly", "area", -1},
    {7, 1, 2, 30, 10, "note", "text", -1},
    {8, 48, 16, 16, 16, "crate", "prop", 19},  // from the template; its gid counts in outer.tsx
};

TEST_F(TiledMapTest, ReadsObjectsAsTheGameSeesThem) {
  const flx::TiledMap map(fixture("full.tmx"));
  const flx::TiledObjectLayer* layer = objectLayer(map, "objects");
  ASSERT_NE(layer, nullptr);
  // Must hold before the loop, which indexes both lists with the same counter.
  ASSERT_EQ(layer->objects.size(), std::size(kObjectCases));
  for (std::size_t i = 0; i < std::size(kObjectCases); ++i) {
    const ObjectCase& c = kObjectCases[i];
    const flx::TiledObject& o = layer->objects[i];
    SCOPED_TRACE(c.id);
    EXPECT_EQ(o.id, c.id);
    EXPECT_EQ(o.x, c.x);
    EXPECT_EQ(o.y, c.y);
    EXPECT_EQ(o.width, c.width);
    EXPECT_EQ(o.height, c.height);
    EXPECT_EQ(o.name, c.name);
    EXPECT_EQ(o.type, c.type);
    EXPECT_EQ(o.gid, c.gid);
    // Each object points back to the very layer that holds it.
    EXPECT_EQ(o.layer, layer);
  }
  const auto& objects = layer->objects;
  // The expected gid of this object is a plain 18; the flip is taken out of the number and kept in
  // its own flag.
  EXPECT_TRUE(objects[4].flippedHorizontally);
  EXPECT_FALSE(objects[4].flippedVertically);
  EXPECT_EQ(objects[2].shape, flx::TiledObject::Shape::POINT);
  EXPECT_EQ(objects[5].shape, flx::TiledObject::Shape::POLYGON);
  // Points are a flat list of x and y in turn, three corners here. Unlike the object's own
  // position they keep their fractions, as 5.5 shows.
  EXPECT_EQ(objects[5].points, (std::vector<double>{0, 0, 10, 0, 10, 5.5}));
  EXPECT_EQ(objects[6].properties.get("enemy_name"), "bob");
  EXPECT_EQ(objects[6].properties.get("script"), "say hello\nthen leave");
  // The instance overrides the template's property; the rest comes from the template.
  EXPECT_EQ(objects[7].properties.get("colour"), "red");
  EXPECT_EQ(objects[7].properties.get("weight"), "5");
}

TEST_F(TiledMapTest, GroupsNestAndCombineWithWhatTheyHold) {
  flx::TiledMap read(fixture("full.tmx"));
  const flx::TiledMap map = std::move(read);  // the layers must follow their map
  std::vector<std::string> names;
  // The list is flat, in file order, with a group placed ahead of what it holds: "outer", then
  // "inner", then "deep".
  for (const flx::TiledLayer* layer : map.allLayers()) {
    names.push_back(layer->name);
    // A move that only took over the layer list would leave these pointers aimed at the map moved
    // from.
    EXPECT_EQ(layer->map, &map);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"ground", "objects", "outer", "inner", "deep", "nested objects",
                                             "picture", "empty picture"}));
  const flx::TiledTileLayer* deep = tileLayer(map, "deep");
  ASSERT_NE(deep, nullptr);
  // These values are already combined with those of the groups around the layer, so code that
  // draws it must not walk up the parents and apply them again.
  EXPECT_EQ(deep->offsetX, 11);
  EXPECT_EQ(deep->offsetY, 4);
  EXPECT_DOUBLE_EQ(deep->opacity, 0.25);
  EXPECT_FALSE(deep->visible);  // its group is hidden
  EXPECT_EQ(deep->parent->name, "inner");
  EXPECT_EQ(deep->gidAt(1, 1), 5);
  EXPECT_TRUE(objectLayer(map, "nested objects")->objects.empty());
  // The cast is not checked by type here, so it depends on this name belonging to a picture layer
  // in the fixture.
  const auto* picture = static_cast<const flx::TiledImageLayer*>(map.getLayer("picture"));
  EXPECT_EQ(picture->imagePath, map.tilesets[0].imagePath);
  // A picture layer without an image keeps an empty path; it is not joined with the map's folder,
  // which would look like a real path.
  EXPECT_EQ(static_cast<const flx::TiledImageLayer*>(map.getLayer("empty picture"))->imagePath, "");
}

TEST_F(TiledMapTest, TypeAndClassFollowTheFileVersion) {
  struct Case {
    const char* version;
    const char* attrs;
    const char* type;
  };
  // The map's version decides which attribute names the type: 1.9 reads class, while 1.8 and 1.10
  // read type. The last two rows carry both attributes, so they show that the version picks the
  // winner and not the order or mere presence.
  const Case cases[] = {
      {"1.8", "type=\"door\"", "door"},
      {"1.9", "class=\"door\"", "door"},
      {"1.10", "type=\"door\"", "door"},
      {"1.9", "class=\"a\" type=\"b\"", "a"},  // 1.9 wrote class
      {"1.8", "class=\"a\" type=\"b\"", "b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.version) + " " + c.attrs);
    flx::TiledMap map;
    map.loadFromText(std::string("<map version=\"") + c.version +
                         "\" width=\"1\" height=\"1\"><objectgroup name=\"o\"><object id=\"1\" " + c.attrs +
                         "/></objectgroup></map>",
                     "mem.tmx");
    EXPECT_EQ(objectLayer(map, "o")->objects.at(0).type, c.type);
  }
  // Parts are compared as numbers; as text, "1.10" would sort before "1.9". Missing parts count as
  // 0, so "1.9" equals "1.9.0", and the first part that differs decides, so "2" is above "1.99".
  EXPECT_GT(flx::compareTiledVersions("1.10", "1.9"), 0);
  EXPECT_LT(flx::compareTiledVersions("1.9", "1.10.1"), 0);
  EXPECT_EQ(flx::compareTiledVersions("1.9", "1.9.0"), 0);
  EXPECT_GT(flx::compareTiledVersions("2", "1.99"), 0);
}

TEST_F(TiledMapTest, InfiniteMapsPlaceTheirChunks) {
  flx::TiledMap map;
  map.loadFromText(
      "<map version=\"1.8\" width=\"2\" height=\"2\" tilewidth=\"16\" tileheight=\"16\" infinite=\"1\">"
      "<layer id=\"1\" name=\"ground\" width=\"4\" height=\"2\"><data encoding=\"csv\">"
      "<chunk x=\"-2\" y=\"0\" width=\"2\" height=\"1\">1,2</chunk>"
      "<chunk x=\"2\" y=\"-1\" width=\"1\" height=\"2\">3,4</chunk>"
      "</data></layer></map>",
      "mem.tmx");
  EXPECT_TRUE(map.problems().empty());
  const flx::TiledTileLayer* layer = tileLayer(map, "ground");
  ASSERT_NE(layer, nullptr);
  // The layer becomes the smallest rectangle around its chunks, whatever size its attributes give.
  // The chunks span x from -2 to 2 and y from -1 to 0, hence 5 x 2 cells starting at (-2, -1).
  EXPECT_EQ(layer->startX, -2);
  EXPECT_EQ(layer->startY, -1);
  EXPECT_EQ(layer->width, 5);
  EXPECT_EQ(layer->height, 2);
  // A cell lies at (y - startY) * width + (x - startX). Gid 1 at (-2, 0) lands at 1 x 5 + 0 = 5,
  // and gid 3 at (2, -1) at 0 x 5 + 4 = 4. Cells that no chunk covers stay 0.
  EXPECT_EQ(layer->tileArray, (std::vector<int>{0, 0, 0, 0, 3, 1, 2, 0, 0, 4}));
}

// One broken layer, the report it must cause and the cells that must survive.
struct BadCase {
  const char* what;
  std::string xml;
  const char* problem;  // part of the one trace line expected
  std::vector<int> ground;  // what is kept of the broken layer
};

TEST_F(TiledMapTest, BadInputGivesOneLineAndKeepsTheRest) {
  // A layer whose data cannot be decoded still has its 3 x 2 cells, all empty.
  const std::vector<int> empty(6, 0);
  std::string sevenTiles;
  for (int i = 0; i < 7; ++i) sevenTiles += "<tile gid=\"9\"/>";
  // Three rules run through these rows. Data that cannot be decoded gives six zeros; a list that
  // breaks off keeps the cells before the fault and fills the rest with 0, even if good values
  // follow; surplus cells are dropped. In the row cut mid-cell, 8 base64 characters hold 6 bytes,
  // which is one cell of 4 bytes and half of another. The absurd size would mean 10,000,000,000
  // cells, so that layer keeps none at all.
  const BadCase cases[] = {
      {"unknown encoding", mapWithData("<data encoding=\"base32\">AAAA</data>"), "unknown encoding \"base32\"",
       empty},
      {"unknown compression", mapWithData("<data encoding=\"base64\" compression=\"lzma\">AAAA</data>"),
       "unknown compression \"lzma\"", empty},
      {"CSV short of one value", mapWithData("<data encoding=\"csv\">1,2,3,4,5</data>"),
       "data holds 5 cells, expected 6", {1, 2, 3, 4, 5, 0}},
      {"CSV with one too many", mapWithData("<data encoding=\"csv\">1,2,3,4,5,6,7</data>"),
       "more values than the layer", {1, 2, 3, 4, 5, 6}},
      {"CSV with a word", mapWithData("<data encoding=\"csv\">1,2,x,4,5,6</data>"), "CSV holds 'x'", {1, 2, 0, 0, 0, 0}},
      {"CSV with a negative gid", mapWithData("<data encoding=\"csv\">1,-2,3,4,5,6</data>"), "CSV holds '-'",
       {1, 0, 0, 0, 0, 0}},
      // 5 cells' worth of bytes in base64.
      {"base64 too short", mapWithData("<data encoding=\"base64\">AQAAAAIAAAADAAAABAAAAAUAAAA=</data>"),
       "data holds 5 cells, expected 6", {1, 2, 3, 4, 5, 0}},
      {"base64 cut mid-cell", mapWithData("<data encoding=\"base64\">AQAAAAIA</data>"), "not a whole number of cells",
       {1, 0, 0, 0, 0, 0}},
      {"not base64", mapWithData("<data encoding=\"base64\">AQ*AAA</data>"), "invalid base64", empty},
      {"corrupt zlib", mapWithData("<data encoding=\"base64\" compression=\"zlib\">AAAAAAAA</data>"),
       "compressed data is corrupt", empty},
      {"corrupt zstd", mapWithData("<data encoding=\"base64\" compression=\"zstd\">AAAAAAAA</data>"),
       "compressed data is corrupt", empty},
      {"too many XML tiles", mapWithData("<data>" + sevenTiles + "</data>"),
       "data holds 7 cells, expected 6", {9, 9, 9, 9, 9, 9}},
      {"no data", mapWithData(""), "has no data", empty},
      {"width not a number", mapWithData("<data encoding=\"csv\">1,2,3,4,5,6</data>", "width=\"three\" height=\"2\""),
       "width=\"three\" is not a number", {1, 2, 3, 4, 5, 6}},  // falls back to the map's width
      // Chunked layers answer an unknown encoding or compression as plain layers do.
      {"chunk with an unknown encoding",
       mapWithData("<data encoding=\"xyz\"><chunk x=\"0\" y=\"0\" width=\"3\" height=\"2\">AAAA</chunk></data>"),
       "unknown encoding \"xyz\"", empty},
      {"chunk with lz4",
       mapWithData("<data encoding=\"base64\" compression=\"lz4\">"
                   "<chunk x=\"0\" y=\"0\" width=\"3\" height=\"2\">AAAA</chunk></data>"),
       "unknown compression \"lz4\"", empty},
      {"chunk of CSV with zlib",
       mapWithData("<data encoding=\"csv\" compression=\"zlib\">"
                   "<chunk x=\"0\" y=\"0\" width=\"3\" height=\"2\">1,2,3,4,5,6</chunk></data>"),
       "compression \"zlib\" with CSV", empty},
      {"absurd size", mapWithData("<data encoding=\"csv\">1</data>", "width=\"100000\" height=\"100000\""),
       "is too large", {}},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.what);
    flx::log::clear();
    flx::TiledMap map;
    // A broken layer does not fail the load; the return value stays true and the fault is told
    // through the log.
    EXPECT_TRUE(map.loadFromText(c.xml, "maps/mem.tmx"));
    // Exactly one line: a fault must not set off further reports about the same layer.
    ASSERT_EQ(flx::log::lines().size(), 1u);
    const std::string& line = flx::log::lines()[0];
    // rfind() with position 0 can match only at the very start, so this checks the prefix that
    // names the file.
    EXPECT_EQ(line.rfind("tiled: maps/mem.tmx: ", 0), 0u) << line;
    EXPECT_NE(line.find(c.problem), std::string::npos) << line;
    EXPECT_EQ(tileLayer(map, "ground")->tileArray, c.ground);
    // The layer after the broken one must be untouched.
    EXPECT_EQ(tileLayer(map, "good")->tileArray, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  }
}

TEST_F(TiledMapTest, BadAttributesAreReportedAndDefaulted) {
  flx::TiledMap map;
  map.loadFromText(
      "<map version=\"1.8\" width=\"2\" height=\"1\" backgroundcolor=\"#12345\">"
      "<objectgroup name=\"o\"><object id=\"1\" name=\"a\" x=\"ten\" y=\"5\" gid=\"-3\"/></objectgroup></map>",
      "mem.tmx");
  // The order matters: the map's own attribute is reported first, then those of the object. The
  // object is called by its name because it has one.
  const std::vector<std::string> expected{
      "tiled: mem.tmx: backgroundcolor=\"#12345\" is not a colour",
      "tiled: mem.tmx: object \"a\": x=\"ten\" is not a number",
      "tiled: mem.tmx: object \"a\": gid=\"-3\" is not a gid",
  };
  EXPECT_EQ(flx::log::lines(), expected);
  EXPECT_FALSE(map.hasBackgroundColor);
  // Each bad attribute falls back by itself: x becomes 0 and the gid becomes -1, as for an object
  // without a tile, while the sound y = 5 is kept.
  const flx::TiledObject& o = objectLayer(map, "o")->objects.at(0);
  EXPECT_EQ(o.x, 0);
  EXPECT_EQ(o.y, 5);
  EXPECT_EQ(o.gid, -1);
}

// A map with thousands of bad attributes: the first problems are listed, one line counts the rest.
TEST_F(TiledMapTest, ThousandsOfProblemsEndInOneLineThatCountsThem) {
  std::string objects;
  // One bad x in each object makes 2000 problems. The objects have no names, so a report refers to
  // them by id.
  for (int i = 0; i < 2000; ++i) objects += "<object id=\"" + std::to_string(i + 1) + "\" x=\"ten\" y=\"0\"/>";
  flx::TiledMap map;
  map.loadFromText("<map version=\"1.8\" width=\"2\" height=\"1\"><objectgroup name=\"o\">" + objects +
                       "</objectgroup></map>",
                   "many.tmx");
  // The last of the MAX_REPORTS places is taken by the line that counts the rest.
  const auto listed = static_cast<std::size_t>(flx::TmxParser::MAX_REPORTS - 1);
  ASSERT_EQ(flx::log::lines().size(), listed + 1);
  EXPECT_EQ(flx::log::lines()[0], "tiled: many.tmx: object 1: x=\"ten\" is not a number");
  // 31 problems are listed one by one, which leaves 2000 - 31 = 1,969.
  EXPECT_EQ(flx::log::lines().back(), "tiled: many.tmx: \u2026 and 1,969 more problems");
  // The closing line is part of problems() too, so the list in the map is as long as the log.
  EXPECT_EQ(map.problems().size(), listed + 1);
  EXPECT_EQ(objectLayer(map, "o")->objects.size(), 2000u) << "every object is still read";
}

// Sizes near the int limit must not overflow the tile-set arithmetic; such a set is named and
// left empty, and the map's other sets and layers load as usual.
TEST_F(TiledMapTest, TileSetsThatCannotBeAreNamed) {
  struct Case {
    const char* what;
    const char* attrs;
    const char* image;
    bool cannotBe;  // false: a set that holds no tiles, and no line
  };
  // 2147483647 + 5 does not fit an int, and neither does the tile count of 2147483647 x
  // 2147483647. Twice the margin is 4,000,000,000, wider than the picture, so there is simply no
  // room for a tile; that set is empty but possible, and nothing is said.
  const Case cases[] = {
      {"tile width plus spacing", "tilewidth=\"2147483647\" tileheight=\"16\" spacing=\"5\"",
       "<image source=\"a.png\" width=\"64\" height=\"64\"/>", true},
      {"twice the margin", "tilewidth=\"16\" tileheight=\"16\" margin=\"2000000000\"",
       "<image source=\"a.png\" width=\"2147483647\" height=\"64\"/>", false},
      {"columns times rows", "tilewidth=\"1\" tileheight=\"1\"",
       "<image source=\"a.png\" width=\"2147483647\" height=\"2147483647\"/>", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptied for each case, because the number of lines is checked below.
    flx::log::clear();
    flx::TiledMap map;
    map.loadFromText(std::string("<map version=\"1.8\" width=\"2\" height=\"1\" tilewidth=\"16\" tileheight=\"16\">"
                                 "<tileset firstgid=\"1\" name=\"huge\" ") + c.attrs + ">" + c.image + "</tileset>"
                     "<tileset firstgid=\"9\" name=\"fine\" tilewidth=\"16\" tileheight=\"16\">"
                     "<image source=\"b.png\" width=\"32\" height=\"16\"/></tileset>"
                     "<layer id=\"1\" name=\"ground\" width=\"2\" height=\"1\"><data encoding=\"csv\">9,10</data></layer>"
                     "</map>",
                     "mem.tmx");
    ASSERT_EQ(flx::log::lines().size(), c.cannotBe ? 1u : 0u);
    if (c.cannotBe) {
      EXPECT_NE(flx::log::lines()[0].find("tiled: mem.tmx: tileset \"huge\": tile size, spacing and count make a "
                                          "tile set that cannot be"),
                std::string::npos)
          << flx::log::lines()[0];
    }
    ASSERT_EQ(map.tilesets.size(), 2u);
    // No tiles in any of the cases, whether or not the set was reported.
    EXPECT_EQ(map.tilesets[0].tileCount, 0);
    // The set after the huge one is still worked out from its picture: 32 / 16 = 2 columns in 16 /
    // 16 = 1 row.
    EXPECT_EQ(map.tilesets[1].columns, 2);
    EXPECT_EQ(map.tilesets[1].tileCount, 2);
    EXPECT_EQ(tileLayer(map, "ground")->tileArray, (std::vector<int>{9, 10}));
  }
}

TEST_F(TiledMapTest, MissingFilesAreReportedByName) {
  // A file that cannot be opened does not throw from the constructor; the caller has to ask
  // loaded().
  flx::TiledMap gone(fixture("no_such_map.tmx"));
  EXPECT_FALSE(gone.loaded());
  ASSERT_EQ(flx::log::lines().size(), 1u);
  EXPECT_EQ(flx::log::lines()[0],
            "tiled: " + fixture("no_such_map.tmx") + ": cannot read the file (No such file or directory)");

  flx::log::clear();
  const flx::TiledMap map(fixture("missing_tileset.tmx"));
  // Only the map file itself decides loaded(); a tile set it refers to may be missing.
  EXPECT_TRUE(map.loaded());
  ASSERT_EQ(flx::log::lines().size(), 1u);
  EXPECT_NE(flx::log::lines()[0].find("cannot read tile set " + flx::tmx::joinPath("", fixture("sets/gone.tsx"))), std::string::npos)
      << flx::log::lines()[0];
  // The entry stays in the list with its first gid although its file is gone, and the cells of the
  // layer keep their gids.
  ASSERT_EQ(map.tilesets.size(), 1u);
  EXPECT_EQ(map.tilesets[0].firstGID, 1);
  EXPECT_EQ(tileLayer(map, "ground")->tileArray, (std::vector<int>{1, 0, 2, 3}));
}

TEST_F(TiledMapTest, BrokenXmlKeepsWhatCameBefore) {
  const flx::TiledMap broken(fixture("broken.tmx"));
  ASSERT_EQ(flx::log::lines().size(), 1u);
  EXPECT_NE(flx::log::lines()[0].find("broken.tmx: malformed XML"), std::string::npos) << flx::log::lines()[0];
  // Properties and layers read before the XML breaks stay in the map.
  EXPECT_EQ(broken.properties.get("offset"), "12");
  ASSERT_NE(tileLayer(broken, "ground"), nullptr);
  EXPECT_EQ(tileLayer(broken, "ground")->tileArray, (std::vector<int>{1, 2, 3, 4}));

  // A file cut off inside the CSV keeps the layers before it and the cells that were written.
  const std::string text = readText(fixture("encodings.tmx"));
  // The cut falls after "4,4", the first two cells of the last row. Three full rows of 6 and these
  // 2 make the 20 cells reported below.
  const std::size_t cut = text.find("4,4,4");
  flx::log::clear();
  flx::TiledMap truncated;
  EXPECT_TRUE(truncated.loadFromText(text.substr(0, cut + 3), "cut.tmx"));
  // Two separate faults are told, in this order: the XML that ends too soon, then the layer that
  // is short of cells.
  ASSERT_EQ(flx::log::lines().size(), 2u);
  EXPECT_NE(flx::log::lines()[0].find("malformed XML"), std::string::npos);
  EXPECT_NE(flx::log::lines()[1].find("data holds 20 cells, expected 24"), std::string::npos);
  // Index 19 is the last cell written before the cut.
  EXPECT_EQ(tileLayer(truncated, "csv")->tileArray[19], 4);

  flx::log::clear();
  flx::TiledMap notMap;
  // Well-formed XML with another root element is no map, so this load does fail.
  EXPECT_FALSE(notMap.loadFromText("<tileset/>", "odd.tmx"));
  EXPECT_EQ(flx::log::lines(), std::vector<std::string>{"tiled: odd.tmx: not a Tiled map (no <map> element)"});
}

// Damaged copies of the fixtures must never crash the reader, and whatever it keeps must be
// consistent: every tile layer holds exactly width x height cells.
TEST_F(TiledMapTest, SurvivesDamagedInput) {
  std::vector<std::string> seeds{readText(fixture("encodings.tmx")), readText(fixture("full.tmx")),
                                 readText(fixture("broken.tmx"))};
  // The generator has its own fixed seed, so each run damages the texts in the same way and a
  // failure can be repeated. Unsigned arithmetic wraps around by definition, which the
  // multiplication counts on.
  std::uint32_t state = 12345;
  auto next = [&] {
    state = state * 1664525u + 1013904223u;
    // The lowest bits of such a generator repeat after very few steps, and next() % 4 would use
    // just those, so they are shifted out.
    return state >> 8;
  };
  // Characters that carry meaning in XML, CSV or numbers, so that an edit is likely to hit the
  // structure. The sizes below subtract 1 to leave out the closing zero of the string.
  const char kJunk[] = "<>/=\"',&;0123456789-.#x \n";
  int loaded = 0;
  for (int round = 0; round < 1500; ++round) {
    // A copy, so the damage of one round does not carry over to the next.
    std::string text = seeds[round % seeds.size()];
    const int edits = 1 + static_cast<int>(next() % 8);
    // An earlier edit can leave the text empty, and the remainder by its size would then divide by
    // zero.
    for (int k = 0; k < edits && !text.empty(); ++k) {
      const std::size_t at = next() % text.size();
      switch (next() % 4) {
        case 0: text[at] = kJunk[next() % (sizeof kJunk - 1)]; break;
        // erase() stops at the end of the text by itself, so the count may reach past it.
        case 1: text.erase(at, 1 + next() % 16); break;
        case 2: text.insert(at, 1, kJunk[next() % (sizeof kJunk - 1)]); break;
        // Cuts the text off at this point; position 0 leaves nothing, which the reader must
        // survive as well.
        default: text.resize(at); break;
      }
    }
    flx::TiledMap map;
    // The text comes from memory, and the path only gives it a place: relative names of tile sets
    // and templates are looked up from the fixtures' folder.
    if (map.loadFromText(text, fixture("fuzz.tmx"))) ++loaded;
    for (const flx::TiledLayer* layer : map.allLayers()) {
      if (layer->type != flx::TiledLayerType::TILE) continue;
      const auto* tiles = static_cast<const flx::TiledTileLayer*>(layer);
      // Both sides are widened before the product, so a large size from a damaged attribute cannot
      // overflow int in the check itself.
      ASSERT_EQ(tiles->tileArray.size(), std::size_t(tiles->width) * std::size_t(tiles->height));
      ASSERT_EQ(tiles->flips.size(), tiles->tileArray.size());
    }
    // The limit covers the line that counts the rest.
    ASSERT_LE(map.problems().size(), std::size_t(flx::TmxParser::MAX_REPORTS));
  }
  EXPECT_GT(loaded, 100);  // the damage must leave most maps partly readable, or this tests little
}

}  // namespace
