// Fills a TiledMap from TMX text: the XML walk, attribute checks, tile sets, templates, layers.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

namespace flx {

class TiledGroupLayer;
class TiledLayer;
class TiledMap;
class TiledProperties;
class TiledTileLayer;
struct TiledObject;
struct TiledTileset;

class TmxParser final {
 public:
  // `rootPath` replaces the map's folder for relative paths when it is not empty.
  TmxParser(TiledMap& map, std::string rootPath);
  ~TmxParser();
  TmxParser(const TmxParser&) = delete;
  TmxParser& operator=(const TmxParser&) = delete;

  // Reads `xml` into the map (whose `path` names it). False when nothing usable was found.
  bool parse(std::string_view xml);
  // The closing line that counts the problems past the cap, if there were any.
  void finish();

  // The whole file, or false with `reason` set ("No such file or directory").
  static bool readFile(const std::string& path, std::string& text, std::string& reason);
  // Problems from this many on in one file are only counted, and one closing line gives their
  // number ("… and 1,998 more problems"), so a badly broken file cannot flood the log.
  static constexpr int MAX_REPORTS = 32;

 private:
  struct Template;
  // The frame of the group a layer sits in.
  struct Frame {
    double offsetX = 0;
    double offsetY = 0;
    double opacity = 1;
    double parallaxX = 1;
    double parallaxY = 1;
    bool visible = true;
    TiledGroupLayer* group = nullptr;
    int depth = 0;
  };

  void report(const std::string& file, const std::string& problem);
  void report(const std::string& problem);
  bool parseDocument(tinyxml2::XMLDocument& doc, std::string_view xml, const std::string& file);

  double number(const tinyxml2::XMLElement* e, const char* name, double fallback,
                const std::string& where, const tinyxml2::XMLElement* defaults = nullptr);
  int whole(const tinyxml2::XMLElement* e, const char* name, int fallback, const std::string& where,
            const tinyxml2::XMLElement* defaults = nullptr);
  bool flag(const tinyxml2::XMLElement* e, const char* name, bool fallback, const std::string& where);

  void readProperties(const tinyxml2::XMLElement* owner, TiledProperties& into, const std::string& where,
                      const std::string& prefix = "");
  void readTileset(const tinyxml2::XMLElement* e);
  void readTilesetBody(const tinyxml2::XMLElement* e, TiledTileset& set, const std::string& folder,
                       const std::string& where);
  void readLayers(const tinyxml2::XMLElement* parent, const Frame& frame);
  void readCommon(const tinyxml2::XMLElement* e, TiledLayer& layer, const Frame& frame);
  void readTileLayer(const tinyxml2::XMLElement* e, TiledTileLayer& layer);
  void readObject(const tinyxml2::XMLElement* e, TiledObject& object, const std::string& defaultType);
  const Template* loadTemplate(const std::string& path);
  void add(std::unique_ptr<TiledLayer> layer, const Frame& frame);

  std::string folder() const;
  std::string describe(const char* kind, const tinyxml2::XMLElement* e) const;

  TiledMap& map_;
  std::string rootPath_;
  std::map<std::string, std::unique_ptr<Template>> templates_;
  int reports_ = 0;
  bool preferClass_ = false;
};

}  // namespace flx
