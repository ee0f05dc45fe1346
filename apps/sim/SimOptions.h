// The runner's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct SimOptions final {
  struct Screenshot {
    std::uint64_t frame;
    std::string file;
  };
  std::optional<int> level;
  std::uint64_t seed = 1;
  std::optional<std::uint64_t> frames;  // default: 600 headless, until closed in a window
  std::string root;                     // empty: the executable's folder
  std::string input;
  std::vector<Screenshot> screenshots;
  bool report = false;
  bool trace = false;
  bool bench = false;
  // Headless, only screenshot frames are drawn unless this is set (or --bench, which measures the
  // draw); the game's state never depends on drawing, so the report is the same either way.
  bool drawAll = false;
  bool window = false;
  std::string record;
  std::string audioOut;  // a WAV file of the run's mixed sound (headless only)
  std::optional<std::uint64_t> monkey;  // seed of the soak monkey's made-up input
  bool check = false;                   // the monkey judges every frame (MonkeyCheck)
  std::vector<std::string> checkMaps;     // --check-map: only check these maps, run nothing
  std::string editorFiles;                // --editor-files: write the editor's object types there
  bool watch = false;                     // reload the level's map when it is saved
  struct At {
    double x;
    double y;
  };
  std::optional<At> at;  // where Jim starts instead of the spawn

  // nullopt and a message in `error` for a bad command line.
  static std::optional<SimOptions> parse(const std::vector<std::string>& args, std::string& error);
  static const char* usage();
};
