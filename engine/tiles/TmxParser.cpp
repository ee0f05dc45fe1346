// Fills a TiledMap from TMX text: the XML walk, attribute checks, tile sets, templates, layers.
#include "engine/tiles/TmxParser.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/RepeatedLines.h"
#include "engine/platform/NativePath.h"
#include "engine/tiles/TiledMap.h"
#include "engine/tiles/TmxData.h"

namespace flx {

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

namespace {

// The low 28 bits of a raw gid are the tile number and the top four are flip bits. 0x80000005 is
// tile 5 flipped horizontally; unmasked it would be a huge tile number.
constexpr std::uint32_t GID_MASK = 0x0FFFFFFFu;
constexpr std::uint32_t FLIP_H = 0x80000000u;
constexpr std::uint32_t FLIP_V = 0x40000000u;
// Deeper nesting than this is refused: no editor writes it, and it would only deepen recursion.
constexpr int MAX_GROUP_DEPTH = 64;
constexpr std::size_t MAX_FILE_BYTES = std::size_t{64} << 20;

const char* textOf(const XMLElement* e) {
  const char* t = e ? e->GetText() : nullptr;
  return t ? t : "";
}

// Clamps first, since casting a double outside int's range is undefined. The comparisons are
// negated so that a NaN is caught by the first one and gives the lowest int. 1e12 becomes
// 2147483647, and -3.7 becomes -3.
int toInt(double v) {
  if (!(v > std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (!(v < std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(v);  // towards zero: fractions are dropped
}

// Walks markup up to `cut` and returns that prefix with every element still open closed again,
// so a cut-off or damaged file still yields its first part. A cut inside a tag, comment or
// declaration drops that piece of markup.
std::string closeOpenElements(std::string_view xml, std::size_t cut) {
  // Names of the elements open so far, outermost first, as views into `xml`. For a text cut inside
  // the data of a layer it holds map, layer, data, and the closing tags are then appended in
  // reverse order: data, layer, map.
  std::vector<std::string_view> open;
  std::size_t i = 0;
  std::size_t keep = cut;
  while (i < cut) {
    if (xml[i] != '<') {
      ++i;
      continue;
    }
    const std::size_t start = i;
    // Moves i just past the next `end`, or to npos when none comes before the cut. Further down,
    // npos is the signal to drop this piece of markup from its first character.
    auto skipTo = [&](std::string_view end) {
      const std::size_t at = xml.substr(0, cut).find(end, i);
      i = at == std::string_view::npos ? std::string_view::npos : at + end.size();
    };
    const std::string_view rest = xml.substr(i, cut - i);
    if (rest.starts_with("<!--")) {
      skipTo("-->");
    } else if (rest.starts_with("<![CDATA[")) {
      skipTo("]]>");
    } else if (rest.starts_with("<?")) {
      skipTo("?>");
    } else if (rest.starts_with("<!")) {
      skipTo(">");
    } else {
      // An element tag: find its end outside quoted attribute values.
      char quote = 0;
      // A '>' inside a quoted value, as in name="a>b", does not end the tag, so quotes are
      // tracked. The other kind of quote inside a quoted value is plain text.
      std::size_t j = i + 1;
      for (; j < cut; ++j) {
        const char c = xml[j];
        if (quote) {
          if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
          quote = c;
        } else if (c == '>') {
          break;
        }
      }
      if (j >= cut) {
        i = std::string_view::npos;
      } else {
        const bool closing = xml[start + 1] == '/';
        // A self-closing tag opens nothing; pushing its name would add a closing tag that belongs
        // to no element.
        const bool selfClosing = xml[j - 1] == '/';
        std::size_t n = start + (closing ? 2 : 1);
        const std::size_t nameStart = n;
        while (n < j && xml[n] != ' ' && xml[n] != '\t' && xml[n] != '\r' && xml[n] != '\n' &&
               xml[n] != '/' && xml[n] != '>') {
          ++n;
        }
        const std::string_view name = xml.substr(nameStart, n - nameStart);
        if (closing) {
          // A closing tag that does not match the innermost open element is ignored here but stays
          // in the text. Parsing such a result fails, and parseDocument goes on to an earlier cut.
          if (!open.empty() && open.back() == name) open.pop_back();
        } else if (!selfClosing && !name.empty()) {
          open.push_back(name);
        }
        i = j + 1;
      }
    }
    if (i == std::string_view::npos) {
      keep = start;
      break;
    }
  }
  std::string repaired(xml.substr(0, keep));
  for (auto it = open.rbegin(); it != open.rend(); ++it) {
    repaired += "</";
    repaired += *it;
    repaired += '>';
  }
  return repaired;
}

// Offset at which a line starts, with lines counted from 1. A line past the end gives the size of
// the text, and a line of 0 or 1 gives 0.
std::size_t lineStart(std::string_view xml, int line) {
  std::size_t at = 0;
  for (int l = 1; l < line && at < xml.size(); ++l) {
    const std::size_t nl = xml.find('\n', at);
    if (nl == std::string_view::npos) return xml.size();
    at = nl + 1;
  }
  return at;
}

}  // namespace

// A parsed template file. `object` points into `doc`, so the document has to be kept as long as
// the object is used. `object` is null when the file could not be read or holds no object.
struct TmxParser::Template {
  XMLDocument doc;
  const XMLElement* object = nullptr;
  int firstGID = 0;             // of the template's own tile set, when it has one
  std::string tilesetPath;      // that tile set, resolved
};

TmxParser::TmxParser(TiledMap& map, std::string rootPath) : map_(map), rootPath_(std::move(rootPath)) {}

// Defaulted here, after Template is complete, because destroying the cached templates needs the
// full type.
TmxParser::~TmxParser() = default;

bool TmxParser::readFile(const std::string& path, std::string& text, std::string& reason) {
  // Cleared so that an old error from elsewhere is not quoted as the reason; if opening leaves it
  // at 0, the plain wording is used.
  errno = 0;
  std::ifstream in(files::native(path), std::ios::binary);
  if (!in) {
    reason = errno ? std::strerror(errno) : "cannot open";
    return false;
  }
  // The size is taken and checked before any memory is set aside for the text. A negative size
  // means the stream could not tell its position. An empty file counts as read, with empty text,
  // and it is the XML parser that refuses it.
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  if (size < 0 || static_cast<std::size_t>(size) > MAX_FILE_BYTES) {
    reason = size < 0 ? "not a regular file" : "larger than 64 MB";
    return false;
  }
  text.resize(static_cast<std::size_t>(size));
  if (size > 0 && !in.read(text.data(), size)) {
    reason = "read error";
    return false;
  }
  return true;
}

void TmxParser::report(const std::string& file, const std::string& problem) {
  // Counts every problem but lists just the first MAX_REPORTS - 1; finish() puts a summary in the
  // last place. If the limit were 20, then 25 problems would give 19 entries and a summary of 6
  // more.
  ++reports_;
  if (reports_ >= MAX_REPORTS) return;
  map_.problems_.push_back(file + ": " + problem);
  log::trace("tiled: " + map_.problems_.back());
}

void TmxParser::finish() {
  if (reports_ < MAX_REPORTS) return;
  map_.problems_.push_back(map_.path + ": \u2026 and " + RepeatedLines::grouped(static_cast<std::uint64_t>(reports_ - MAX_REPORTS + 1)) +
                           " more problems");
  log::trace("tiled: " + map_.problems_.back());
  // With the count back at 0, a second call adds no second summary.
  reports_ = 0;
}

void TmxParser::report(const std::string& problem) { report(map_.path, problem); }

// The folder that paths named in the map are resolved against: rootPath_ when there is one, else
// the map's own folder. Tile set and template paths both go through it, which lets readObject
// compare the results.
std::string TmxParser::folder() const {
  return rootPath_.empty() ? tmx::directoryOf(map_.path) : rootPath_;
}

// Builds the label that problem messages start with: kind and name, as in layer "Walls", else kind
// and id, as in object 12, else the kind alone.
std::string TmxParser::describe(const char* kind, const XMLElement* e) const {
  std::string s = kind;
  if (const char* name = e->Attribute("name"); name && *name) {
    s += " \"";
    s += name;
    s += '"';
  } else if (const char* id = e->Attribute("id")) {
    s += ' ';
    s += id;
  }
  return s;
}

bool TmxParser::parseDocument(XMLDocument& doc, std::string_view xml, const std::string& file) {
  if (doc.Parse(xml.data(), xml.size()) == tinyxml2::XML_SUCCESS) return true;
  // Error name and line are read before any retry, as the next Parse on the same document replaces
  // them.
  const std::string error = std::string(doc.ErrorName()) + " at line " + std::to_string(doc.ErrorLineNum());
  const int errorLine = doc.ErrorLineNum();
  report(file, "malformed XML (" + error + "), reading what comes before it");
  // First keep everything (the usual damage is a file cut short), then back off to the start
  // of the faulty line and a few tags before it.
  std::vector<std::size_t> cuts{xml.size(), lineStart(xml, errorLine)};
  std::size_t at = cuts.back();
  // Steps back one '>' at a time from the start of the faulty line, at most 8 times. The cuts only
  // get shorter, so the first one that parses is the one that keeps the most text.
  for (int k = 0; k < 8 && at > 0; ++k) {
    const std::size_t gt = xml.substr(0, at).rfind('>');
    if (gt == std::string_view::npos) break;
    cuts.push_back(gt + 1);
    at = gt;
  }
  for (std::size_t cut : cuts) {
    // A local string is enough here, since tinyxml2 parses its own copy of the text.
    const std::string repaired = closeOpenElements(xml, cut);
    if (doc.Parse(repaired.data(), repaired.size()) == tinyxml2::XML_SUCCESS) return true;
  }
  return false;
}

bool TmxParser::parse(std::string_view xml) {
  XMLDocument doc;
  if (!parseDocument(doc, xml, map_.path)) return false;
  const XMLElement* root = doc.FirstChildElement("map");
  if (root == nullptr) {
    report("not a Tiled map (no <map> element)");
    return false;
  }
  // Set as soon as a map element is found: problems met after this are reported, but the map still
  // counts as loaded.
  map_.loaded_ = true;
  const std::string where = "map";
  if (const char* v = root->Attribute("version")) map_.version = v;
  if (const char* v = root->Attribute("tiledversion")) map_.tiledVersion = v;
  if (const char* v = root->Attribute("orientation")) map_.orientation = v;
  if (const char* v = root->Attribute("renderorder")) map_.renderOrder = v;
  // Tiled 1.9 wrote an object's type as `class`; from then on readers try `class` first.
  preferClass_ = compareTiledVersions(map_.version, "1.9") >= 0;
  map_.width = std::max(0, whole(root, "width", 0, where));
  map_.height = std::max(0, whole(root, "height", 0, where));
  map_.tileWidth = std::max(0, whole(root, "tilewidth", 0, where));
  map_.tileHeight = std::max(0, whole(root, "tileheight", 0, where));
  map_.infinite = flag(root, "infinite", false, where);
  // Multiplied as doubles and clamped by toInt, because the product of two large ints would
  // overflow an int.
  map_.fullWidth = toInt(double(map_.width) * map_.tileWidth);
  map_.fullHeight = toInt(double(map_.height) * map_.tileHeight);
  if (const char* c = root->Attribute("backgroundcolor")) {
    std::uint32_t argb = 0;
    if (tmx::parseColor(c, argb)) {
      map_.backgroundColor = argb;
      map_.hasBackgroundColor = true;
    } else {
      report(std::string("backgroundcolor=\"") + c + "\" is not a colour");
    }
  }
  readProperties(root, map_.properties, where);
  // Tile sets are read and sorted before the layers, because readObject searches map_.tilesets to
  // renumber gids that come from templates. The sort is stable, so sets with the same first gid
  // stay in file order.
  for (const XMLElement* e = root->FirstChildElement("tileset"); e; e = e->NextSiblingElement("tileset")) {
    readTileset(e);
  }
  std::stable_sort(map_.tilesets.begin(), map_.tilesets.end(),
                   [](const TiledTileset& a, const TiledTileset& b) { return a.firstGID < b.firstGID; });
  readLayers(root, Frame{});
  return true;
}

// The element's own attribute wins; `defaults`, the object of a template, is asked only when it is
// absent. A value that is not a number is reported and gives `fallback`, not the template's value.
double TmxParser::number(const XMLElement* e, const char* name, double fallback, const std::string& where,
                         const XMLElement* defaults) {
  const char* v = e->Attribute(name);
  if (v == nullptr && defaults != nullptr) v = defaults->Attribute(name);
  if (v == nullptr) return fallback;
  double d = 0;
  if (!tmx::parseNumber(v, d)) {
    report(where + ": " + name + "=\"" + v + "\" is not a number");
    return fallback;
  }
  return d;
}

int TmxParser::whole(const XMLElement* e, const char* name, int fallback, const std::string& where,
                     const XMLElement* defaults) {
  return toInt(number(e, name, fallback, where, defaults));
}

bool TmxParser::flag(const XMLElement* e, const char* name, bool fallback, const std::string& where) {
  const char* v = e->Attribute(name);
  if (v == nullptr) return fallback;
  const std::string_view s = v;
  if (s == "1" || s == "true") return true;
  if (s == "0" || s == "false") return false;
  report(where + ": " + name + "=\"" + v + "\" is not 0 or 1");
  return fallback;
}

// Flattens nested class properties by calling itself with the outer name and a dot as the prefix.
// A class property stats with a member hp is stored as stats.hp, and stats itself gets no entry.
void TmxParser::readProperties(const XMLElement* owner, TiledProperties& into, const std::string& where,
                               const std::string& prefix) {
  for (const XMLElement* list = owner->FirstChildElement("properties"); list;
       list = list->NextSiblingElement("properties")) {
    for (const XMLElement* p = list->FirstChildElement("property"); p;
         p = p->NextSiblingElement("property")) {
      const char* name = p->Attribute("name");
      if (name == nullptr || *name == '\0') {
        report(where + ": a property has no name");
        continue;
      }
      TiledProperty prop;
      prop.name = prefix + name;
      prop.type = p->Attribute("type") ? p->Attribute("type") : "string";
      if (prop.type == "class") {
        readProperties(p, into, where, prop.name + ".");
        continue;
      }
      // A multi-line string has no value attribute: it is the element's text.
      const char* value = p->Attribute("value");
      prop.value = value ? value : textOf(p);
      // An entry of the same name is replaced, so the last one read wins, also across several
      // property lists of one owner.
      into.set(std::move(prop));
    }
  }
}

void TmxParser::readTileset(const XMLElement* e) {
  TiledTileset set;
  const std::string where = describe("tileset", e);
  set.firstGID = whole(e, "firstgid", 1, where);
  // Gid 0 stands for an empty cell, so a tile set cannot start below 1.
  if (set.firstGID < 1) {
    report(where + ": firstgid " + std::to_string(set.firstGID) + " is below 1");
    set.firstGID = 1;
  }
  // An external tile set takes its first gid from the map and the rest from the .tsx. Image paths
  // inside it are relative to the .tsx folder, hence the different folder passed to
  // readTilesetBody in the two branches.
  if (const char* source = e->Attribute("source")) {
    set.source = source;
    const std::string tsxPath = tmx::joinPath(folder(), source);
    std::string text;
    std::string problem;
    if (!readFile(tsxPath, text, problem)) {
      report("cannot read tile set " + tsxPath + " (" + problem + ")");
      // A set whose file cannot be read is still added with its first gid and source, so
      // readObject can match a template's tile set against it.
      map_.tilesets.push_back(std::move(set));
      return;
    }
    XMLDocument doc;
    const XMLElement* root = nullptr;
    if (parseDocument(doc, text, tsxPath)) root = doc.FirstChildElement("tileset");
    if (root == nullptr) {
      report(tsxPath, "not a Tiled tile set (no <tileset> element)");
    } else {
      readTilesetBody(root, set, tmx::directoryOf(tsxPath), tsxPath + ": " + describe("tileset", root));
    }
  } else {
    readTilesetBody(e, set, folder(), where);
  }
  map_.tilesets.push_back(std::move(set));
}

void TmxParser::readTilesetBody(const XMLElement* e, TiledTileset& set, const std::string& dir,
                                const std::string& where) {
  if (const char* name = e->Attribute("name")) set.name = name;
  set.tileWidth = std::max(0, whole(e, "tilewidth", 0, where));
  set.tileHeight = std::max(0, whole(e, "tileheight", 0, where));
  set.spacing = std::max(0, whole(e, "spacing", 0, where));
  set.margin = std::max(0, whole(e, "margin", 0, where));
  set.tileCount = std::max(0, whole(e, "tilecount", 0, where));
  set.columns = std::max(0, whole(e, "columns", 0, where));
  if (const XMLElement* image = e->FirstChildElement("image")) {
    if (const char* source = image->Attribute("source")) set.imagePath = tmx::joinPath(dir, source);
    set.imageWidth = std::max(0, whole(image, "width", 0, where));
    set.imageHeight = std::max(0, whole(image, "height", 0, where));
  }
  // Old files leave out columns and tilecount: derive them from the image. Every field is a
  // non-negative int, so this arithmetic cannot overflow in 64 bits; a result that does not fit
  // an int is a tile set that cannot be.
  const long long stepX = (long long)set.tileWidth + set.spacing;
  const long long stepY = (long long)set.tileHeight + set.spacing;
  long long columns = set.columns;
  long long tileCount = set.tileCount;
  // A row of n tiles takes n tile widths, n - 1 gaps and a margin at both ends; adding one spacing
  // makes the division come out even. With 72 pixels, tiles of 16, spacing 2 and margin 1: (72 - 2
  // + 2) / 18 = 4. An image smaller than its margins gives 0.
  if (columns == 0 && stepX > 0 && set.imageWidth > 0) {
    columns = std::max(0LL, ((long long)set.imageWidth - 2LL * set.margin + set.spacing) / stepX);
  }
  // Uses the columns worked out just above, so it has to come after them. A tilecount given in the
  // file is kept.
  if (tileCount == 0 && stepY > 0 && set.imageHeight > 0) {
    tileCount = columns * std::max(0LL, ((long long)set.imageHeight - 2LL * set.margin + set.spacing) / stepY);
  }
  const long long most = std::numeric_limits<int>::max();
  // The last gid, firstGID + tileCount - 1, must fit the 28 bits below the flip bits; otherwise
  // masking would turn it into the number of another tile.
  if (stepX > most || stepY > most || tileCount > most ||
      (long long)set.firstGID + tileCount > (long long)GID_MASK + 1) {
    report(where + ": tile size, spacing and count make a tile set that cannot be (" +
           std::to_string(set.tileWidth) + " x " + std::to_string(set.tileHeight) + " tiles, spacing " +
           std::to_string(set.spacing) + ", " + std::to_string(tileCount) + " tiles)");
    // The set stays in the list with its first gid, name and image, but its tile size, spacing,
    // margin and counts are all 0.
    set.tileWidth = set.tileHeight = set.spacing = set.margin = 0;
    set.columns = set.tileCount = 0;
  } else {
    set.columns = static_cast<int>(columns);
    set.tileCount = static_cast<int>(tileCount);
  }
  readProperties(e, set.properties, where);
}

// Goes through the children in file order, which becomes the order of the layers. A layer gets its
// shared attributes from readCommon and is handed over with add(). Groups recurse with a frame of
// their own; other elements, such as tile sets and properties, are passed over.
void TmxParser::readLayers(const XMLElement* parent, const Frame& frame) {
  for (const XMLElement* e = parent->FirstChildElement(); e; e = e->NextSiblingElement()) {
    const std::string_view kind = e->Name();
    if (kind == "layer") {
      auto layer = std::make_unique<TiledTileLayer>();
      readCommon(e, *layer, frame);
      readTileLayer(e, *layer);
      add(std::move(layer), frame);
    } else if (kind == "objectgroup") {
      auto layer = std::make_unique<TiledObjectLayer>();
      readCommon(e, *layer, frame);
      // Can be asked for only after readCommon, which fills the properties. It is the last resort
      // for an object without a type.
      const std::string defaultType = layer->properties.get("defaultType");
      for (const XMLElement* o = e->FirstChildElement("object"); o; o = o->NextSiblingElement("object")) {
        TiledObject object;
        readObject(o, object, defaultType);
        // The layer lives on the heap, so this pointer stays good when the unique_ptr is moved
        // into the map or a group.
        object.layer = layer.get();
        layer->objects.push_back(std::move(object));
      }
      add(std::move(layer), frame);
    } else if (kind == "imagelayer") {
      auto layer = std::make_unique<TiledImageLayer>();
      readCommon(e, *layer, frame);
      const std::string where = describe("layer", e);
      if (const XMLElement* image = e->FirstChildElement("image")) {
        if (const char* source = image->Attribute("source"); source && *source) {
          layer->imagePath = tmx::joinPath(folder(), source);
        }
      }
      layer->repeatX = flag(e, "repeatx", false, where);
      layer->repeatY = flag(e, "repeaty", false, where);
      add(std::move(layer), frame);
    } else if (kind == "group") {
      // Skips this group with all it holds, while its later siblings are still read. The check
      // bounds how deep readLayers can call itself, however far the file nests.
      if (frame.depth >= MAX_GROUP_DEPTH) {
        report(describe("group", e) + ": groups nested too deeply, the rest is skipped");
        continue;
      }
      auto group = std::make_unique<TiledGroupLayer>();
      readCommon(e, *group, frame);
      // readCommon has already combined the group's values with those of the groups around it, so
      // the inner frame takes them over unchanged. The raw group pointer is taken before the
      // unique_ptr is moved away below.
      Frame inner;
      inner.offsetX = group->offsetX;
      inner.offsetY = group->offsetY;
      inner.opacity = group->opacity;
      inner.parallaxX = group->parallaxX;
      inner.parallaxY = group->parallaxY;
      inner.visible = group->visible;
      inner.group = group.get();
      inner.depth = frame.depth + 1;
      // Handed over before its children are read; they attach themselves through inner.group,
      // which still points at the same object.
      add(std::move(group), frame);
      readLayers(e, inner);
    }
  }
}

// Takes ownership and hangs the layer on its group, or on the map at the top level, where `parent`
// is null.
void TmxParser::add(std::unique_ptr<TiledLayer> layer, const Frame& frame) {
  layer->map = &map_;
  layer->parent = frame.group;
  if (frame.group != nullptr) {
    frame.group->layers.push_back(std::move(layer));
  } else {
    map_.layers.push_back(std::move(layer));
  }
}

// Stores combined values: offsets add up, opacity and parallax multiply. A layer at offsetx 5 and
// opacity 0.5 in a group at offsetx 10 and opacity 0.5 ends with 15 and 0.25. Properties are not
// handed down from the group.
void TmxParser::readCommon(const XMLElement* e, TiledLayer& layer, const Frame& frame) {
  const std::string where = describe("layer", e);
  layer.id = whole(e, "id", 0, where);
  if (const char* name = e->Attribute("name")) layer.name = name;
  layer.offsetX = frame.offsetX + number(e, "offsetx", 0, where);
  layer.offsetY = frame.offsetY + number(e, "offsety", 0, where);
  layer.opacity = frame.opacity * number(e, "opacity", 1, where);
  layer.parallaxX = frame.parallaxX * number(e, "parallaxx", 1, where);
  layer.parallaxY = frame.parallaxY * number(e, "parallaxy", 1, where);
  // Hidden anywhere above means hidden here. In a hidden group the layer's own attribute is not
  // even looked at.
  layer.visible = frame.visible && flag(e, "visible", true, where);
  readProperties(e, layer.properties, where);
}

// Collects the raw gids, whichever way they are stored, then splits them into tile numbers and
// flip bits. On every way out tileArray and flips hold width * height entries, which gidAt relies
// on when it indexes by row and column.
void TmxParser::readTileLayer(const XMLElement* e, TiledTileLayer& layer) {
  const std::string where = describe("layer", e);
  layer.width = whole(e, "width", map_.width, where);
  layer.height = whole(e, "height", map_.height, where);
  if (layer.width < 0 || layer.height < 0) {
    report(where + ": negative size " + std::to_string(layer.width) + " x " + std::to_string(layer.height));
    layer.width = std::max(0, layer.width);
    layer.height = std::max(0, layer.height);
  }
  // Refused before any cells are allocated. The limit is 4194304 cells, so 2048 x 2048 still
  // passes. The early return leaves a 0 x 0 layer with empty arrays.
  if (std::size_t(layer.width) * std::size_t(layer.height) > tmx::MAX_CELLS) {
    report(where + ": " + std::to_string(layer.width) + " x " + std::to_string(layer.height) +
           " cells is too large");
    layer.width = layer.height = 0;
    return;
  }
  const XMLElement* data = e->FirstChildElement("data");
  std::vector<std::uint32_t> gids;
  // Turns one data or chunk element into exactly `cells` gids, cut or padded with 0. It reads the
  // layer's encoding and compression by reference, so both must be set from the data element
  // before the first call.
  auto decode = [&](const XMLElement* holder, std::size_t cells, std::vector<std::uint32_t>& out) {
    if (layer.encoding.empty()) {
      // The old form: one <tile gid="N"/> per cell.
      std::size_t count = 0;
      for (const XMLElement* t = holder->FirstChildElement("tile"); t; t = t->NextSiblingElement("tile")) {
        ++count;
        // Extra tiles are counted for the report but not stored.
        if (out.size() >= cells) continue;
        std::uint32_t gid = 0;
        // A tile without a gid attribute keeps the 0 and is an empty cell, with no report.
        const char* g = t->Attribute("gid");
        if (g && !tmx::parseUnsigned(g, gid)) {
          report(where + ": tile gid=\"" + g + "\" is not a gid");
          gid = 0;
        }
        out.push_back(gid);
      }
      if (count != cells) {
        report(where + ": data holds " + std::to_string(count) + " cells, expected " + std::to_string(cells));
      }
      out.resize(cells, 0);
      return;
    }
    const std::string problem = tmx::decodeCells(textOf(holder), layer.encoding, layer.compression, cells, out);
    if (!problem.empty()) report(where + ": " + problem);
  };
  if (data == nullptr) {
    report(where + ": has no data");
  } else {
    if (const char* enc = data->Attribute("encoding")) layer.encoding = enc;
    if (const char* comp = data->Attribute("compression")) layer.compression = comp;
    if (data->FirstChildElement("chunk") != nullptr) {
      // An infinite map: place every chunk in one rectangle that holds them all.
      struct Chunk {
        int x, y, width, height;
        std::vector<std::uint32_t> gids;
      };
      std::vector<Chunk> chunks;
      long long minX = 0, minY = 0, maxX = 0, maxY = 0;
      for (const XMLElement* c = data->FirstChildElement("chunk"); c; c = c->NextSiblingElement("chunk")) {
        Chunk chunk{whole(c, "x", 0, where), whole(c, "y", 0, where), std::max(0, whole(c, "width", 0, where)),
                    std::max(0, whole(c, "height", 0, where)), {}};
        const std::size_t cells = std::size_t(chunk.width) * std::size_t(chunk.height);
        if (cells == 0) continue;
        if (cells > tmx::MAX_CELLS) {
          report(where + ": a chunk of " + std::to_string(cells) + " cells is too large");
          continue;
        }
        decode(c, cells, chunk.gids);
        // The first chunk sets the bounds outright; starting from 0 would stretch the rectangle to
        // the origin on a map that lies elsewhere. They are kept in 64 bits, as position plus
        // width may pass int's range.
        const bool first = chunks.empty();
        minX = first ? chunk.x : std::min<long long>(minX, chunk.x);
        minY = first ? chunk.y : std::min<long long>(minY, chunk.y);
        maxX = first ? (long long)chunk.x + chunk.width : std::max<long long>(maxX, (long long)chunk.x + chunk.width);
        maxY = first ? (long long)chunk.y + chunk.height : std::max<long long>(maxY, (long long)chunk.y + chunk.height);
        chunks.push_back(std::move(chunk));
      }
      const long long w = maxX - minX;
      const long long h = maxY - minY;
      const long long most = static_cast<long long>(tmx::MAX_CELLS);
      // Both sides are checked before the product, which is then formed from values up to 2^22 and
      // cannot overflow.
      if (w > most || h > most || w * h > most) {
        report(where + ": chunks span " + std::to_string(w) + " x " + std::to_string(h) + " cells, too many");
        chunks.clear();
      }
      if (!chunks.empty()) {
        // Two chunks 16 wide at x -16 and 0 give minX -16 and maxX 16: the layer starts at column
        // -16 and is 32 wide, whatever width its own attribute gave.
        layer.startX = static_cast<int>(minX);
        layer.startY = static_cast<int>(minY);
        layer.width = static_cast<int>(w);
        layer.height = static_cast<int>(h);
      } else {
        layer.width = layer.height = 0;
      }
      gids.assign(std::size_t(layer.width) * std::size_t(layer.height), 0);
      for (const Chunk& c : chunks) {
        for (int row = 0; row < c.height; ++row) {
          // Chunk positions are made relative to the rectangle's corner: with minX at -16, a chunk
          // at x 0 begins in column 16. Full source rows are there to copy, since decode fills a
          // chunk to its declared size. Where chunks overlap, the later one wins.
          const std::size_t dst = std::size_t(c.y - minY + row) * std::size_t(w) + std::size_t(c.x - minX);
          std::copy_n(c.gids.begin() + std::ptrdiff_t(row) * c.width, c.width, gids.begin() + std::ptrdiff_t(dst));
        }
      }
    } else {
      decode(data, std::size_t(layer.width) * std::size_t(layer.height), gids);
    }
  }
  // Worked out again because chunks may have changed the size. A layer without a data element
  // arrives with no gids and gets nothing but empty cells.
  const std::size_t cells = std::size_t(layer.width) * std::size_t(layer.height);
  gids.resize(cells, 0);
  layer.tileArray.resize(cells);
  layer.flips.resize(cells);
  for (std::size_t i = 0; i < cells; ++i) {
    layer.tileArray[i] = static_cast<int>(gids[i] & GID_MASK);
    // The top four bits become a small number: a horizontal flip gives 8, and horizontal with
    // vertical gives 12.
    layer.flips[i] = static_cast<std::uint8_t>(gids[i] >> 28);
  }
}

// Gives the template for a resolved path, reading its file at most once. It never returns null: a
// template that failed is cached too, with a null `object`, so its problem is not reported again
// for each object that names it.
const TmxParser::Template* TmxParser::loadTemplate(const std::string& path) {
  if (auto it = templates_.find(path); it != templates_.end()) return it->second.get();
  auto t = std::make_unique<Template>();
  std::string text;
  std::string problem;
  if (!readFile(path, text, problem)) {
    report("cannot read template " + path + " (" + problem + ")");
  } else if (parseDocument(t->doc, text, path)) {
    if (const XMLElement* root = t->doc.FirstChildElement("template")) {
      t->object = root->FirstChildElement("object");
      if (const XMLElement* ts = root->FirstChildElement("tileset")) {
        t->firstGID = whole(ts, "firstgid", 1, path);
        if (const char* source = ts->Attribute("source")) {
          // Resolved against the template's own folder, not the map's. joinPath collapses the
          // different ways to reach one file, so readObject can compare plain strings.
          t->tilesetPath = tmx::joinPath(tmx::directoryOf(path), source);
        }
      }
    }
    if (t->object == nullptr) report(path, "not a Tiled template (no <object> element)");
  }
  const Template* result = t.get();
  templates_.emplace(path, std::move(t));
  return result;
}

// Fills an object from its own attributes and falls back to those of its template where it has
// one. The id is read from the element alone, since it belongs to this one object.
void TmxParser::readObject(const XMLElement* e, TiledObject& object, const std::string& defaultType) {
  const Template* tmpl = nullptr;
  if (const char* source = e->Attribute("template"); source && *source) {
    object.templatePath = tmx::joinPath(folder(), source);
    tmpl = loadTemplate(object.templatePath);
  }
  const XMLElement* base = tmpl ? tmpl->object : nullptr;
  const std::string where = describe("object", e);
  object.id = whole(e, "id", 0, where);
  // An attribute that is present but empty still wins, so an object can blank out its template's
  // name.
  auto text = [&](const char* name) -> const char* {
    if (const char* v = e->Attribute(name)) return v;
    return base ? base->Attribute(name) : nullptr;
  };
  if (const char* name = text("name")) object.name = name;
  const char* first = preferClass_ ? "class" : "type";
  const char* second = preferClass_ ? "type" : "class";
  // The object's own type or class, in either spelling, comes before the template's. Only an
  // absent attribute moves on to the next source; an empty one is taken as it is, without the
  // layer's default.
  const char* type = e->Attribute(first) ? e->Attribute(first) : e->Attribute(second);
  if (type == nullptr && base != nullptr) type = base->Attribute(first) ? base->Attribute(first) : base->Attribute(second);
  object.type = type ? type : defaultType;
  object.x = toInt(number(e, "x", 0, where, base));
  object.y = toInt(number(e, "y", 0, where, base));
  object.width = toInt(number(e, "width", 0, where, base));
  object.height = toInt(number(e, "height", 0, where, base));
  object.angle = number(e, "rotation", 0, where, base);
  if (const char* v = text("visible")) object.visible = std::string_view(v) != "0";
  if (const char* g = text("gid")) {
    std::uint32_t raw = 0;
    if (!tmx::parseUnsigned(g, raw)) {
      report(where + ": gid=\"" + g + "\" is not a gid");
    } else {
      // Masking loses the flip bits, so the two flip flags further down are taken from `raw`.
      int gid = static_cast<int>(raw & GID_MASK);
      // A gid that came from the template counts in the template's own tile set.
      if (e->Attribute("gid") == nullptr && tmpl && !tmpl->tilesetPath.empty()) {
        // Finds the map's tile set for the same .tsx by resolved path; embedded sets have no
        // source and are passed over. If the template's set starts at 1 and the map's at 257,
        // template gid 5 becomes 5 - 1 + 257 = 261. A gid written on the object itself is already
        // in the map's numbering and skips this.
        const auto set = std::find_if(map_.tilesets.begin(), map_.tilesets.end(), [&](const TiledTileset& s) {
          return !s.source.empty() && tmx::joinPath(folder(), s.source) == tmpl->tilesetPath;
        });
        const long long moved =
            set != map_.tilesets.end() ? (long long)gid - tmpl->firstGID + set->firstGID : 0;
        if (set != map_.tilesets.end() && (moved < 0 || moved > (long long)GID_MASK)) {
          report(where + ": gid " + std::to_string(gid) + " of its template lies outside its tile set");
          gid = 0;
        } else if (set != map_.tilesets.end()) {
          gid = static_cast<int>(moved);
        } else {
          report(where + ": its template's tile set " + tmpl->tilesetPath + " is not one of the map's");
        }
      }
      object.gid = gid;
      object.flippedHorizontally = (raw & FLIP_H) != 0;
      object.flippedVertically = (raw & FLIP_V) != 0;
      object.shape = TiledObject::Shape::TILE;
    }
  }
  const XMLElement* shapeOwner = e;
  if (!e->FirstChildElement() && base) shapeOwner = base;
  // A tile object keeps its shape whatever children there are. For the others a later check
  // overrides an earlier one, a polygon leaves a polyline unread, and with no matching child the
  // object stays a rectangle.
  if (object.shape != TiledObject::Shape::TILE) {
    const XMLElement* poly = nullptr;
    if (shapeOwner->FirstChildElement("ellipse")) object.shape = TiledObject::Shape::ELLIPSE;
    if (shapeOwner->FirstChildElement("point")) object.shape = TiledObject::Shape::POINT;
    if (shapeOwner->FirstChildElement("text")) object.shape = TiledObject::Shape::TEXT;
    if ((poly = shapeOwner->FirstChildElement("polygon"))) object.shape = TiledObject::Shape::POLYGON;
    if (!poly && (poly = shapeOwner->FirstChildElement("polyline"))) object.shape = TiledObject::Shape::POLYLINE;
    if (poly) {
      std::string_view rest = poly->Attribute("points") ? poly->Attribute("points") : "";
      // Splits "0,0 16,0 16,8" at the blanks into three pairs, stored as six numbers. Two blanks
      // in a row give an empty pair, which is skipped. The first bad pair ends the list, and the
      // corners before it are kept.
      while (!rest.empty()) {
        const std::size_t space = rest.find(' ');
        const std::string_view pair = rest.substr(0, space);
        rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
        if (pair.empty()) continue;
        const std::size_t comma = pair.find(',');
        double px = 0, py = 0;
        if (comma == std::string_view::npos || !tmx::parseNumber(pair.substr(0, comma), px) ||
            !tmx::parseNumber(pair.substr(comma + 1), py)) {
          report(where + ": point \"" + std::string(pair) + "\" is not x,y");
          break;
        }
        object.points.push_back(px);
        object.points.push_back(py);
      }
    }
  }
  // The order matters: the object's own properties come second and so replace the template's of
  // the same name.
  if (base) readProperties(base, object.properties, where);
  readProperties(e, object.properties, where);
}

}  // namespace flx
