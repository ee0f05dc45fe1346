// The runner: start-up as the game does it, scripted input, screenshots, timings and the report.
#include "SimRunner.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "LevelHook.h"
#include "SimBench.h"
#include "Main.h"
#include "engine/audio/SoundFrontEnd.h"
#include "engine/core/G.h"
#include "engine/core/Game.h"
#include "engine/core/Log.h"
#include "engine/core/Report.h"
#include "engine/core/State.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScriptPlayer.h"
#include "ostrel/Controls.h"

namespace {

void resetControls() {
  using ostrel::Controls;
  Controls::aim = flx::Point();
  Controls::usingGamepad = false;
  Controls::gamepadAim = false;
  Controls::aimAngle.reset();
  Controls::aimHeldFor = 0;
  Controls::lastAimLength = 0;
}
constexpr std::uint64_t DEFAULT_FRAMES = 600;

std::string switchesJson(const flx::Game& game) {
  std::string out = "[";
  bool first = true;
  for (const auto& s : game.switches()) {
    if (!first) out += ",";
    first = false;
    out += "{\"frame\":" + std::to_string(s.frame) + ",\"target\":" + flx::report::quote(s.target) + "}";
  }
  return out + "]";
}

std::string logJson(std::size_t from) {
  const auto& lines = flx::log::lines();
  std::string out = "[";
  for (std::size_t i = from; i < lines.size(); ++i) {
    if (i > from) out += ",";
    out += flx::report::quote(lines[i]);
  }
  return out + "]";
}

// The engine's fields first, in a fixed order; game code adds its own after them.
void addEngineFields(const flx::Game& game, std::size_t logStart) {
  using flx::report::addField;
  using flx::report::number;
  addField("frames", [&game]() { return std::to_string(game.frame()); });
  addField("state", [] {
    flx::State* s = flx::G::state();
    return s ? flx::report::quote(s->className()) : std::string("null");
  });
  addField("level", [] { return currentLevel() > 0 ? std::to_string(currentLevel()) : std::string("null"); });
  addField("switches", [&game]() { return switchesJson(game); });
  addField("log", [logStart]() { return logJson(logStart); });
  addField("sounds", [] { return flx::G::sound.logJson(); });
  addField("camera", [] {
    const auto& c = flx::G::camera;
    return "{\"x\":" + number(c.scroll.x) + ",\"y\":" + number(c.scroll.y) + ",\"zoom\":" + number(c.zoom) + "}";
  });
  addField("worldBounds", [] {
    const auto& b = flx::G::worldBounds;
    return "{\"x\":" + number(b.x) + ",\"y\":" + number(b.y) + ",\"width\":" + number(b.width) +
           ",\"height\":" + number(b.height) + "}";
  });
}

}  // namespace

int SimRunner::run(const SimOptions& o, std::ostream& out) {
  flx::log::setEcho(false);
  const std::size_t logStart = flx::log::lines().size();
  if (o.trace) flx::log::setListener([&out](const std::string& line) { out << line << "\n"; });

  std::unique_ptr<flx::platform::ScriptPlayer> player;
  flx::InputScript recorded;

  int code = 0;
  {
    flx::GameConfig config = o.window ? Main::windowConfig() : flx::GameConfig{};
    config.platform.window = o.window;
    config.root = o.root;
    config.seed = o.seed;
    flx::Game game(config);
    // Each run is a fresh start of the program, also when several share one process (the tests):
    // no music left playing by an earlier run, and the input mapping back at its start values.
    flx::G::sound.stopAll();
    flx::G::sound.clearLog();
    // The sound log is the report's; a bench run without a report measures the game as it
    // ships, which keeps none.
    flx::G::sound.keepLog = !o.bench || o.report;
    resetControls();
    if (!flx::platform::running()) {
      out << "sim: the platform did not start\n";
      code = 1;
    }
    if (!o.input.empty()) {
      if (auto script = flx::InputScript::load(o.input)) {
        player = std::make_unique<flx::platform::ScriptPlayer>(std::move(*script));
      }
    }
    game.preload();

    InitState::StateFactory first = &InitState::firstState;
    if (o.level) {
      const int level = *o.level;
      first = [level]() -> std::unique_ptr<flx::State> {
        auto s = makeLevelState(level);
        return s ? std::move(s) : InitState::firstState();
      };
    }
    Main entry(game, first);

    SimBench bench;
    game.beforeFrame = [&](std::uint64_t frame) {
      if (player) player->apply(frame);
    };
    game.afterFrame = [&](std::uint64_t frame) {
      if (o.bench) bench.afterFrame(game);
      for (const auto& shot : o.screenshots) {
        if (shot.frame == frame) flx::platform::readPicture().savePng(shot.file);
      }
    };
    if (!o.record.empty()) {
      flx::platform::setInputListener([&recorded, &game](const flx::InputEvent& e) {
        flx::InputEvent copy = e;
        copy.frame = game.frame();
        recorded.append(copy);
      });
    }

    addEngineFields(game, logStart);
    addLevelReportFields();
    if (o.window) {
      game.run(o.frames.value_or(0));
    } else {
      const std::uint64_t frames = o.frames.value_or(DEFAULT_FRAMES);
      for (std::uint64_t i = 0; i < frames && !game.quitRequested(); ++i) game.step();
    }
    for (const auto& shot : o.screenshots) {
      if (shot.frame > game.frame()) {
        flx::log::trace("sim: no screenshot " + shot.file + ": the run ended at frame " + std::to_string(game.frame()));
      }
    }
    flx::platform::setInputListener({});
    if (!o.record.empty() && !recorded.save(o.record)) code = 1;
    player.reset();
    if (o.bench) bench.print(out);
    if (o.report) out << flx::report::build() << "\n";
    // Every field reads this game; drop them all before it goes (the next run adds its own).
    std::vector<std::string> names;
    for (const auto& field : flx::report::fields()) names.push_back(field.first);
    for (const std::string& f : names) flx::report::removeField(f);
  }
  flx::log::setListener({});
  flx::G::sound.keepLog = true;
  flx::G::sound.clearLog();
  out.flush();
  return code;
}
