// The editor's view of the game, written from the game's own table of map object types: Tiled's
// objecttypes.xml and one template per type, so the editor knows every kind by colour and size.
#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

class EditorFiles final {
 public:
  // Each file as (path relative to assets/maps, text).
  static std::vector<std::pair<std::string, std::string>> files();
  // Writes them under `dir`; 1 and a message on `out` when one cannot be written.
  static int write(const std::string& dir, std::ostream& out);
};
