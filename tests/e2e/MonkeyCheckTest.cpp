// The judged monkey's invariants: each one broken on purpose in a real level (or fed a broken
// case) is caught and named, and the paths a player walks every day break none of them.
#include "MonkeyCheck.h"

#include "Monkey.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Main.h"
#include "PlayState.h"
#include "engine/audio/Sound.h"
#include "engine/audio/SoundFrontEnd.h"
#include "engine/core/G.h"
#include "engine/core/Game.h"
#include "engine/core/Group.h"
#include "engine/core/TypedGroup.h"
#include "engine/input/InputScript.h"
#include "engine/input/Keyboard.h"
#include "engine/platform/ScriptPlayer.h"
#include "engine/text/BitmapText.h"
#include "ostrel/Arrow.h"
#include "ostrel/ArrowUi.h"
#include "ostrel/Bow.h"
#include "ostrel/Character.h"
#include "ostrel/Controls.h"
#include "ostrel/Drone.h"
#include "ostrel/Enemy.h"
#include "ostrel/Player.h"
#include "support/LinkOrCopy.h"
#include "support/SimRun.h"
#include "support/TestGame.h"

namespace {

using Tamper = std::function<void(std::uint64_t frame, PlayState& level)>;

// A real level played from a script, judged after every frame as the runner judges the monkey;
// `tamper` breaks the game between the frame and the judge, `beforeDraw` between update and draw.
class JudgedLevel {
 public:
  JudgedLevel(int levelNumber, const std::string& scriptText, Tamper tamperWith = {}, Tamper beforeDrawing = {})
      : tamper(std::move(tamperWith)), beforeDraw(std::move(beforeDrawing)) {
    flx::GameConfig config;
    config.root = qhtest::repoRoot();
    config.seed = 3;
    game = std::make_unique<flx::Game>(config);
    flx::G::sound.stopAll();
    flx::G::sound.clearLog();
    ostrel::Controls::resetState();
    script = flx::InputScript::parse(scriptText, "judged");
    input = std::make_unique<flx::platform::ScriptPlayer>(script);
    game->beforeFrame = [this](std::uint64_t frame) {
      for (const auto& e : script.eventsAt(frame)) check.input(e);
      input->apply(frame);
    };
    drawHook_ = flx::G::signals.preDraw.add([this] {
      if (auto* level = dynamic_cast<PlayState*>(flx::G::state()); level && beforeDraw) beforeDraw(game->frame(), *level);
    });
    game->afterFrame = [this](std::uint64_t frame) {
      if (auto* level = dynamic_cast<PlayState*>(flx::G::state()); level && tamper) tamper(frame, *level);
      if (!broken) {
        broken = check.afterFrame(*game, nullptr);
        if (broken) brokenAt = frame;
      }
    };
    game->preload();
    entry = std::make_unique<Main>(*game, [levelNumber] { return std::make_unique<PlayState>(levelNumber); });
  }
  ~JudgedLevel() {
    flx::G::signals.preDraw.remove(drawHook_);
    flx::G::sound.stopAll();
  }

  // Runs to `frame` or to the first broken invariant.
  void runTo(std::uint64_t frame) {
    while (game->frame() < frame && !broken) game->step();
  }

  Tamper tamper;
  Tamper beforeDraw;
  flx::InputScript script;
  MonkeyCheck check;
  std::optional<MonkeyCheck::Broken> broken;
  std::uint64_t brokenAt = 0;
  std::unique_ptr<flx::Game> game;
  std::unique_ptr<flx::platform::ScriptPlayer> input;
  std::unique_ptr<Main> entry;

 private:
  std::size_t drawHook_ = 0;
};

ostrel::Bow* heldBow(PlayState& level) { return dynamic_cast<ostrel::Bow*>(level.jim->getArm()); }

// Jim pinned where he stood at frame 60, as a fault in the walking or the terrain would hold him.
Tamper pinJimFrom(std::uint64_t from) {
  auto pinned = std::make_shared<std::optional<flx::Point>>();
  return [from, pinned](std::uint64_t frame, PlayState& level) {
    if (frame < from) return;
    if (!*pinned) *pinned = flx::Point{level.jim->x, level.jim->y};
    level.jim->setPosition((*pinned)->x, (*pinned)->y);
    level.jim->velocity.set(0, 0);
  };
}

// A shot of the held bow that no input asked for, at `at`.
Tamper shootAt(std::uint64_t at, bool drones) {
  return [at, drones](std::uint64_t frame, PlayState& level) {
    if (frame != at) return;
    ostrel::Bow* bow = drones ? level.jim->getDrone()->getBow() : heldBow(level);
    bow->power = bow->maxPower;
    bow->release();
  };
}

// At `at`, `fn` once.
Tamper once(std::uint64_t at, std::function<void(PlayState&)> fn) {
  return [at, fn = std::move(fn)](std::uint64_t frame, PlayState& level) {
    if (frame == at) fn(level);
  };
}

struct JudgedCase {
  const char* name;
  int level;
  std::string script;
  Tamper tamper;
  const char* broken;  // the invariant the judge must name, or "" for none
  std::uint64_t frames;
  Tamper beforeDraw = {};
};

std::string recorded(const std::string& file) {
  auto s = flx::InputScript::load(qhtest::repoRoot() + "/tests/e2e/" + file);
  EXPECT_TRUE(s) << file;
  return s ? s->toText() : std::string();
}

const double NaN = std::numeric_limits<double>::quiet_NaN();

std::vector<JudgedCase> judgedCases() {
  return {
      // Held in place: the walk asked for, open floor ahead, and Jim does not move.
      {"pinned on open floor", 1, "30 key down D\n", pinJimFrom(60), "stuck", 200},
      {"pinned on a ladder, S held", 1, recorded("ladder_top_hover.txt") + "700 key up W\n702 key down S\n",
       pinJimFrom(705), "stuck", 800},
      // Walls stop him, and so does the top of a climb; none of that is stuck.
      {"walking into the west wall", 1, "1 key down A\n", {}, "", 400},
      {"walking into the east wall", 1, "1 key down D\n", {}, "", 400},
      {"W held at the top of the hall ladder", 1, recorded("ladder_top_hover.txt"), {}, "", 760},
      // From the upper floor back to the hole with S and a walk key held, from either side: he
      // goes down (held at the top, jittering, until S won over the walk keys).
      {"S and A into the hole from the east", 1,
       recorded("ladder_top_hover.txt") + "700 key up W\n705 key down D\n760 key up D\n800 key down S\n800 key down A\n", {},
       "", 1100},
      {"S and D into the hole from the west", 1,
       recorded("ladder_top_hover.txt") + "700 key up W\n705 key down A\n760 key up A\n800 key down S\n800 key down D\n", {},
       "", 1100},
      // On the ladder in the hole, his head a pixel into the floor's row: the hole's edge stops
      // the walk key (the judge once took it for stuck: seed 73).
      {"a walk key in the hole just below the floor", 1,
       recorded("ladder_top_hover.txt") + "700 key up W\n702 key down S\n747 key up S\n750 key down A\n", {}, "", 850},
      {"down the hall ladder to its foot", 1, recorded("ladder_top_hover.txt") + "700 key up W\n702 key down S\n", {}, "",
       1100},
      // Arrows the fire control did not ask for.
      {"a shot with the button up", 1, "", shootAt(40, false), "fire", 100},
      {"the drone's shot with the button up", 1, "10 key down F\n11 key up F\n", shootAt(40, true), "fire", 100},
      {"every bow fired with the mouse", 1, recorded("weapons_level1.txt"), {}, "", 600},
      {"the drone flown and fired", 1, recorded("drone_level1.txt"), {}, "", 600},
      // The bird sent out while the automatic bow is drawn: the draw is let go, and the bow no
      // longer fires by itself once the button is up.
      {"the drone sent out with the automatic bow drawn", 1,
       "10 key down THREE\n11 key up THREE\n20 mouse move 700 400\n20 mouse down left\n40 key down F\n41 key up F\n"
       "60 mouse up left\n",
       {}, "", 300},
      // Keys the game holds or drops against the hands.
      {"a key the game keeps after it was let go", 1, "10 key down D\n20 key up D\n",
       once(30, [](PlayState&) { flx::G::keys.onKeyDown(flx::Key::D); }), "keys", 100},
      {"a key the game drops while it is held", 1, "10 key down A\n",
       once(30, [](PlayState&) { flx::G::keys.onKeyUp(flx::Key::A); }), "keys", 100},
      {"D let go while the window is away", 1, "10 key down D\n20 window focus lost\n30 key up D\n40 window focus gained\n",
       {}, "", 100},
      // Out of the map, or nowhere at all.
      {"Jim at NaN", 1, "", once(30, [](PlayState& l) { l.jim->x = NaN; }), "bounds", 100},
      {"Jim's speed infinite", 1, "",
       once(30, [](PlayState& l) { l.jim->velocity.y = std::numeric_limits<double>::infinity(); }), "bounds", 100},
      {"Jim under the map", 1, "", once(30, [](PlayState& l) { l.jim->y = l.mapHeight * 16.0 + 5; }), "bounds", 100},
      {"an enemy west of the map", 1, "",
       once(30,
            [](PlayState& l) {
              for (flx::Basic* m : l.enemies->members()) {
                if (auto* e = dynamic_cast<ostrel::Enemy*>(m)) e->x = -40;
              }
            }),
       "bounds", 100},
      {"an arrow far above the map", 1, "",
       once(30,
            [](PlayState& l) {
              ostrel::Arrow::fire(nullptr, 400, -5000, 0, 100, ostrel::Team::ENEMY);
              (void)l;
            }),
       "bounds", 100},
      // Shot straight up at full draw: over the top and back, as arrows may.
      {"an arrow over the top and down again", 1, "",
       once(30, [](PlayState& l) { ostrel::Arrow::fire(nullptr, l.jim->x + 200, 40, 0, 1000, ostrel::Team::PLAYER); }), "",
       400},
      // A start logged at a share its burst no longer has: alone in its frame, below its volume.
      {"a start at a stale share", 1, "",
       [copy = std::make_shared<flx::Sound*>()](std::uint64_t frame, PlayState&) {
         if (frame == 30) {
           *copy = flx::G::sound.play("assets/sounds/click.wav", 1);
           flx::G::sound.play("assets/sounds/click.wav", 1);
         }
         if (frame == 31) flx::G::sound.recordStart(**copy);
       },
       "sound-share", 100},
      // The display against the stock, the report and the picture drawn.
      {"the HUD's count changed after the frame", 1, "",
       once(30, [](PlayState& l) { l.arrowUi->ammoText->text = "Arrows: 7"; }), "hud", 100},
      {"a stock the HUD has not seen", 1, "", once(30, [](PlayState& l) { heldBow(l)->setAmmo(1500); }), "hud", 100},
      {"the bow named wrongly", 1, "", once(30, [](PlayState& l) { l.arrowUi->bowText->text = "Bowtomatic"; }), "hud",
       100},
      {"a picture of another count", 1, "",
       [](std::uint64_t frame, PlayState& l) {
         if (frame == 30) l.arrowUi->ammoText->text = "Arrows: " + std::to_string(heldBow(l)->getAmmo());
       },
       "hud", 100,
       [](std::uint64_t frame, PlayState& l) {
         if (frame == 30) l.arrowUi->ammoText->text = "Arrows: 12";
       }},
  };
}

TEST(MonkeyCheck, EachInvariantCatchesItsBrokenCaseAndPassesPlay) {
  for (const JudgedCase& c : judgedCases()) {
    SCOPED_TRACE(c.name);
    JudgedLevel run(c.level, c.script, c.tamper, c.beforeDraw);
    run.runTo(c.frames);
    if (c.broken[0] == '\0') {
      EXPECT_FALSE(run.broken) << run.broken->invariant << " at frame " << run.brokenAt << ": " << run.broken->detail;
    } else {
      ASSERT_TRUE(run.broken) << "nothing caught by frame " << c.frames;
      EXPECT_EQ(run.broken->invariant, c.broken) << run.broken->detail;
    }
  }
}

TEST(MonkeyCheck, SharedSoundsKeepTheLoudestCopysLoudness) {
  using S = MonkeyCheck::SoundStart;
  struct ShareCase {
    const char* name;
    std::vector<S> starts;
    bool broken;
  };
  const ShareCase cases[] = {
      {"alone at its volume", {{"woosh", false, 0.8, 0.8}}, false},
      {"alone but quieter", {{"woosh", false, 0.5, 0.8}}, true},
      {"louder than asked", {{"woosh", false, 0.9, 0.8}}, true},
      {"beside two silent copies, whole", {{"woosh", false, 0.9, 0.9}, {"woosh", false, 0, 0}, {"woosh", false, 0, 0}}, false},
      // The fault: every copy divided by the count, silent ones included.
      {"divided by the count", {{"woosh", false, 0.3, 0.9}, {"woosh", false, 0, 0}, {"woosh", false, 0, 0}}, true},
      {"scaled by loudest over sum", {{"woosh", false, 0.6, 0.9}, {"woosh", false, 0.3, 0.45}}, false},
      {"scaled too far", {{"woosh", false, 0.5, 0.9}, {"woosh", false, 0.3, 0.45}}, true},
      {"other files are not copies", {{"woosh", false, 0.9, 0.9}, {"click", false, 1, 1}}, false},
      {"music at its volume", {{"menu", true, 0.6, 0.6}}, false},
      {"music turned down", {{"menu", true, 0.3, 0.6}}, true},
  };
  for (const ShareCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MonkeyCheck::shareFault(c.starts).has_value(), c.broken);
  }
}

TEST(MonkeyCheck, TheMixNeverAtFullScale) {
  struct PeakCase {
    std::vector<std::int16_t> samples;
    bool broken;
  };
  const PeakCase cases[] = {
      {{0, 1200, -30000, 32766, -32766}, false},
      {{0, 32767}, true},
      {{-32768, 0}, true},
      {{}, false},
  };
  for (const PeakCase& c : cases) {
    EXPECT_EQ(MonkeyCheck::peakFault(c.samples, 0).has_value(), c.broken);
  }
}

// The repository again, but level 1 without its terrain: Jim falls out of the map at once.
std::string rootWithoutLevelOneTerrain() {
  namespace fs = std::filesystem;
  const fs::path repo = fs::absolute(qhtest::repoRoot());
  const fs::path root = fs::path(::testing::TempDir()) / "no_terrain_root";
  fs::remove_all(root);
  fs::create_directories(root / "assets" / "maps");
  // The monkey reads the assets and the recorded winning runs below tests/.
  qhtest::linkOrCopy(repo / "tests", root / "tests");
  for (const auto& e : fs::directory_iterator(repo / "assets")) {
    if (e.path().filename() != "maps") qhtest::linkOrCopy(e.path(), root / "assets" / e.path().filename());
  }
  for (const auto& e : fs::directory_iterator(repo / "assets" / "maps")) {
    if (e.path().filename() != "level1_map.tmx") qhtest::linkOrCopy(e.path(), root / "assets" / "maps" / e.path().filename());
  }
  std::ifstream in(repo / "assets" / "maps" / "level1_map.tmx");
  std::stringstream text;
  text << in.rdbuf();
  std::string map = text.str();
  const std::size_t collide = map.find("name=\"collide\"");
  const std::size_t from = map.find("<data encoding=\"csv\">", collide);
  const std::size_t to = map.find("</data>", from);
  EXPECT_TRUE(collide != std::string::npos && from != std::string::npos && to != std::string::npos);
  for (std::size_t i = from + 22; i < to; ++i) {
    if (map[i] >= '1' && map[i] <= '9') map[i] = '0';
  }
  std::ofstream(root / "assets" / "maps" / "level1_map.tmx") << map;
  return root.string();
}

// The first broken invariant ends the run with exit status 1 and one line naming it, the frame
// and the seed; the seed and that frame replay it, and the frame before is still clean.
TEST(MonkeyCheck, TheFirstBrokenInvariantStopsTheRunWithALineThatReplaysIt) {
  const std::string root = rootWithoutLevelOneTerrain();
  const qhtest::SimRun run = qhtest::runSim({"--monkey", "7", "--check", "--level", "1", "--frames", "2000", "--root", root});
  EXPECT_EQ(run.code, 1) << run.out;
  const std::regex line(R"(monkey check: bounds broken at frame (\d+) \(seed 7; replay with --monkey 7 --frames (\d+)\): .* is outside the map)");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(run.out, m, line)) << run.out;
  EXPECT_EQ(m[1], m[2]);
  const std::string frame = m[1];
  EXPECT_NE(run.out.find("monkey: " + frame + " frames"), std::string::npos) << "the run went on past it:\n" << run.out;

  const qhtest::SimRun again = qhtest::runSim({"--monkey", "7", "--check", "--level", "1", "--frames", frame, "--root", root});
  EXPECT_EQ(again.code, 1);
  EXPECT_NE(again.out.find("broken at frame " + frame + " "), std::string::npos) << again.out;
  const std::string before = std::to_string(std::stoi(frame) - 1);
  const qhtest::SimRun clean = qhtest::runSim({"--monkey", "7", "--check", "--level", "1", "--frames", before, "--root", root});
  EXPECT_EQ(clean.code, 0) << clean.out;
}

}  // namespace

// The recorded winning runs are found from the source tree, and from a build's asset root whose
// assets link there; an asset root with neither says why once, and the closing line gives only
// the memory figures it measured.
TEST(MonkeyWinRuns, FoundFromTheSourceTreeOrABuildsAssetLink) {
  namespace fs = std::filesystem;
  const fs::path base = fs::path(::testing::TempDir()) / "monkey_roots";
  fs::remove_all(base);
  fs::create_directories(base / "linked");
  // A build folder links its assets to the tree; where the system makes no links (Wine) that
  // case cannot be built and is left to the systems that make them.
  std::error_code noLink;
  fs::create_directory_symlink(fs::path(qhtest::repoRoot()) / "assets", base / "linked" / "assets", noLink);
  if (!noLink) {
    fs::create_directory_symlink(fs::path(qhtest::repoRoot()) / "assets" / "manifest", base / "linked" / "manifest",
                                 noLink);
  }
  fs::create_directories(base / "bare" / "assets");
  const std::string source = fs::canonical(fs::path(qhtest::repoRoot()) / "tests" / "e2e").generic_string();
  struct Case {
    const char* name;
    std::string root;
    bool found;
  };
  const Case cases[] = {
      {"source tree", qhtest::repoRoot() + "/", true},
      {"build folder linking its assets", (base / "linked").generic_string() + "/", true},
      {"assets copied, no runs", (base / "bare").generic_string() + "/", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (noLink && c.root == (base / "linked").generic_string() + "/") continue;
    std::string why;
    const std::string folder = Monkey::findWinRuns(c.root, why);
    if (c.found) {
      ASSERT_FALSE(folder.empty()) << why;
      EXPECT_EQ(fs::canonical(folder).generic_string(), source);
      EXPECT_EQ(why, "");
    } else {
      EXPECT_EQ(folder, "");
      EXPECT_NE(why.find("no recorded winning runs"), std::string::npos) << why;
    }
  }
  // Played from the linked build folder (or the tree, where no link could be made), level starts do get taken over; a short run has fewer than
  // 10 level starts and prints neither of those figures.
  const std::string played = noLink ? qhtest::repoRoot() : (base / "linked").generic_string();
  const qhtest::SimRun run = qhtest::runSim({"--monkey", "3", "--frames", "6000", "--root", played});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out.find("no recorded winning runs"), std::string::npos);
  const auto summary = run.out.substr(run.out.rfind("monkey: 6000 frames"));
  EXPECT_EQ(summary.find(", 0 take-overs"), std::string::npos) << summary;
  EXPECT_EQ(summary.find("at 100:"), std::string::npos) << summary;
  EXPECT_NE(summary.find("at the last level start:"), std::string::npos) << summary;
  const qhtest::SimRun bare = qhtest::runSim({"--monkey", "3", "--frames", "50", "--root", (base / "bare").generic_string()});
  std::size_t said = 0;
  for (std::size_t at = bare.out.find("no recorded winning runs"); at != std::string::npos;
       at = bare.out.find("no recorded winning runs", at + 1)) {
    ++said;
  }
  EXPECT_EQ(said, 1u) << bare.out;
}
