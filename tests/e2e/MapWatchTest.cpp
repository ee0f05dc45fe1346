// The map watch of --watch in a headless game over an asset root of its own: a good save starts
// the level again from it, a broken one leaves the level running and is named, and a restart
// reads the file again whether or not the watch has seen the save.
#include "MapWatch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "PlayState.h"
#include "engine/core/Assets.h"
#include "engine/core/G.h"
#include "ostrel/Crown.h"
#include "support/LinkOrCopy.h"
#include "support/TestGame.h"

namespace {

namespace fs = std::filesystem;

const char* const MAP = "assets/maps/level1_map.tmx";
const char* const CROWN = "name=\"crown\" type=\"crown\" x=\"1456\" y=\"224\"";

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A root whose maps are copies (the rest links to the tree), and the level-1 map saved with
// CROWN replaced by `crown`.
class WatchedRoot final {
 public:
  WatchedRoot() : dir_(fs::path(::testing::TempDir()) / "watched_root") {
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "assets");
    const fs::path tree = qhtest::repoRoot();
    for (const auto& e : fs::directory_iterator(tree / "assets")) {
      if (e.path().filename() != "maps") qhtest::linkOrCopy(e.path(), dir_ / "assets" / e.path().filename());
    }
    fs::copy(tree / "assets" / "maps", dir_ / "assets" / "maps", fs::copy_options::recursive);
    qhtest::linkOrCopy(tree / "assets" / "manifest", dir_ / "manifest");
    original_ = readFile(dir_ / MAP);
  }
  ~WatchedRoot() { fs::remove_all(dir_); }
  std::string root() const { return dir_.string(); }
  void save(const std::string& crown) const {
    std::string text = original_;
    text.replace(text.find(CROWN), std::string(CROWN).size(), crown);
    std::ofstream(dir_ / MAP, std::ios::binary) << text;
    // A person's saves are seconds apart; these are not, and some file systems (Windows' under
    // Wine) keep whole seconds: each save gets its own later time, as a save in the editor would.
    fs::last_write_time(dir_ / MAP, fs::last_write_time(dir_ / MAP) + std::chrono::seconds(++saves_));
  }

 private:
  fs::path dir_;
  std::string original_;
  mutable int saves_ = 0;
};

double crownX() { return static_cast<PlayState*>(flx::G::state())->gameCrown->x; }

}  // namespace

TEST(MapWatch, GoodSavesReloadBrokenOnesAreNamedAndKept) {
  WatchedRoot files;
  qhtest::TestGame tg;
  flx::assets::setRoot(files.root());
  MapWatch watch(1, MAP);
  tg.start<PlayState>(1);
  ASSERT_EQ(crownX(), 1456);
  EXPECT_TRUE(watch.messages().empty());

  files.save("name=\"crown\" type=\"crown\" x=\"1488\" y=\"224\"");
  watch.poll();
  tg.step();
  EXPECT_EQ(watch.reloads(), 1);
  EXPECT_EQ(crownX(), 1488) << "the level started again from the saved map";

  const flx::State* running = flx::G::state();
  files.save("name=\"crown\" type=\"crwn\" x=\"1520\" y=\"224\"");
  watch.poll();
  tg.step(3);
  EXPECT_EQ(flx::G::state(), running) << "a broken save does not restart the level";
  EXPECT_EQ(crownX(), 1488);
  ASSERT_FALSE(watch.messages().empty());
  EXPECT_NE(watch.messages().front().find("has type \"crwn\", which the game does not know; did you mean \"crown\"?"),
            std::string::npos)
      << watch.messages().front();
  // A restart now still builds the last good level: the broken text never reached the game.
  watch.refresh();
  tg.start<PlayState>(1);
  EXPECT_EQ(crownX(), 1488);

  // Saved and not yet seen: the restart (K) reads the file itself.
  files.save("name=\"crown\" type=\"crown\" x=\"1520\" y=\"224\"");
  watch.refresh();
  tg.start<PlayState>(1);
  EXPECT_EQ(crownX(), 1520);
  EXPECT_TRUE(watch.messages().empty()) << "a good save clears the messages";
  EXPECT_EQ(watch.reloads(), 2);
  flx::assets::setRoot(qhtest::repoRoot());
}

// A save with thousands of one mistake: the banner shows whole messages only, then the count of
// all of them; the terminal gets the checker's capped list.
TEST(MapWatch, TheBannerShowsWholeMessagesAndTheCountOfAll) {
  WatchedRoot files;
  qhtest::TestGame tg;
  flx::assets::setRoot(files.root());
  std::ostringstream errors;
  MapWatch watch(1, MAP, &errors);
  tg.start<PlayState>(1);
  std::string goblins = "name=\"crown\" type=\"crown\" x=\"1488\" y=\"224\"/>\n";
  for (int i = 0; i < 5000; ++i) {
    goblins += "  <object id=\"" + std::to_string(30000 + i) + "\" name=\"g" + std::to_string(i) +
               "\" type=\"goblin\" x=\"16\" y=\"16\"/>\n";
  }
  goblins += "  <object id=\"29999\" name=\"spare\" type=\"tree\" x=\"16\" y=\"16\"";
  files.save(goblins);
  watch.poll();
  tg.step();
  ASSERT_FALSE(watch.messages().empty());
  const std::string banner = watch.bannerText();
  EXPECT_NE(banner.find("problems in all; the terminal lists them)"), std::string::npos) << banner;

  // Every message it shows is shown whole: its last words are there.
  std::size_t whole = 0;
  for (const std::string& m : watch.messages()) {
    const std::string tail = m.substr(m.size() - std::min<std::size_t>(m.size(), 12));
    if (banner.find(tail) != std::string::npos) ++whole;
  }
  EXPECT_GE(whole, 1u);
  const std::string said = errors.str();
  // The count the terminal gives is the count of all, five thousand and the few others.
  const std::size_t open = said.find(" (");
  ASSERT_NE(open, std::string::npos) << said.substr(0, 400);
  const std::string count = said.substr(open + 2, said.find(' ', open + 2) - open - 2);
  EXPECT_GE(std::stoi(count), 5000) << said.substr(0, 400);
  EXPECT_NE(banner.find("(" + count + " problems in all"), std::string::npos) << banner;
  EXPECT_NE(said.find("map check: problem: \u2026 and 4,995 more problems like the one above"), std::string::npos);
  EXPECT_LE(std::count(said.begin(), said.end(), '\n'), 12);
  flx::assets::setRoot(qhtest::repoRoot());
}

// A watch over a root without the map (a wrong --root, a map not yet saved) says so on the
// error stream and on screen, and takes the map as soon as it is there.
TEST(MapWatch, AMissingMapIsSaidAndTakenWhenItComes) {
  WatchedRoot files;
  const fs::path map = fs::path(files.root()) / MAP;
  const std::string text = readFile(map);
  fs::remove(map);
  qhtest::TestGame tg;
  flx::assets::setRoot(files.root());
  std::ostringstream errors;
  MapWatch watch(1, MAP, &errors);
  // The watch names the file as the asset root joins it, which on Windows need not be the
  // separators std::filesystem puts between the temporary folder and the map.
  EXPECT_NE(errors.str().find("watch: cannot read " + flx::assets::fullPath(MAP) + " ("), std::string::npos)
      << errors.str();
  EXPECT_NE(errors.str().find("is --root right?"), std::string::npos) << errors.str();
  ASSERT_EQ(watch.messages().size(), 1u);
  for (int frame = 0; frame < 90; ++frame) watch.poll();  // past its looks at the file anyway
  EXPECT_EQ(errors.str().find("cannot read", errors.str().find("cannot read") + 1), std::string::npos)
      << "said once while the map stays away: " << errors.str();
  std::ofstream(map, std::ios::binary) << text;
  watch.poll();
  EXPECT_TRUE(watch.messages().empty());
  EXPECT_EQ(watch.reloads(), 1);
  flx::assets::setRoot(qhtest::repoRoot());
}
