// --watch: the level's map file watched while the level runs in a window. A save the map checker
// passes is handed to the game and the level starts again from it; a save it rejects keeps the
// last good level running and shows the checker's messages over the picture until a good save.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace flx {
class BitmapText;
}  // namespace flx

class MapWatch final {
 public:
  // `assetPath` is the level's map as the game reads it (under the asset root). What goes wrong
  // (a map it cannot read, a save the checker rejects) is also written to `errors`, when given,
  // whether or not the log is shown.
  MapWatch(int level, std::string assetPath, std::ostream* errors = nullptr);
  ~MapWatch();
  MapWatch(const MapWatch&) = delete;
  MapWatch& operator=(const MapWatch&) = delete;

  // Once a frame: a file saved since the last look is read and checked.
  void poll();
  // Reads the file as it is now (the level is about to start again, as K does).
  void refresh();
  // The checker's messages about the last save it rejected; empty while the level is good.
  const std::vector<std::string>& messages() const { return messages_; }
  int reloads() const { return reloads_; }
  // What draw() shows: whole messages, as many as fit, then the count of all when some are left.
  std::string bannerText() const;
  // The messages over the picture, in screen pixels.
  void draw();

 private:
  struct Stamp {
    std::filesystem::file_time_type time;
    std::uintmax_t size;
    bool operator==(const Stamp&) const = default;
  };
  std::optional<Stamp> stamp() const;
  // Checks `text`; installs it and restarts the level when `restart` and it passes.
  void take(const std::string& text, bool restart);
  // Reads the file; on failure the reason is on screen and said once until the file is back.
  std::optional<std::string> read();
  // A line for the log and for `errors_`.
  void say(const std::string& line);
  std::string counted() const;  // "2 problems"

  int level_;
  std::string assetPath_;
  std::string file_;
  std::optional<Stamp> seen_;
  std::string lastText_;  // the text last read, good or bad
  std::vector<std::string> messages_;
  // Every problem the checker found (messages_ names a few of a rule that finds many).
  std::size_t total_ = 0;
  std::ostream* errors_;
  bool unreadable_ = false;
  int reloads_ = 0;
  std::uint64_t polls_ = 0;
  std::unique_ptr<flx::BitmapText> text_;
};
