// The map checker of --check-map: a level map read by the engine's own TMX reader and held to
// everything the game needs of it (layers, backdrop, tile set, object types and nodes, the way to
// the crown and back, ladders, enemies and their patrols), each problem in one plain sentence.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class MapCheck final {
 public:
  struct Result {
    std::vector<std::string> problems;  // empty for a sound level
    std::string summary;                // how much of the level the route check reached
    // Every problem found: a rule that finds many names the first few in `problems`, then one
    // line that counts the rest, so this can be more than problems.size().
    std::size_t total = 0;
  };
  // The map in the file `path`.
  static Result checkFile(const std::string& path);
  // The same for a map's text; `path` names it and anchors its relative paths.
  static Result checkText(std::string_view xml, const std::string& path);
  // Prints each map's verdict and problems; 1 when any map has a problem, else 0.
  static int run(const std::vector<std::string>& paths, std::ostream& out);
  // The known name nearest to `word` (case and a few slips of the keyboard forgiven), or "".
  static std::string nearest(std::string_view word, const std::vector<std::string>& known);
};
