// The runner: start-up as the game does it, scripted input, screenshots, timings and the report.
#include "SimRunner.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AudioOut.h"
#include "LevelHook.h"
#include "LevelOverlay.h"
#include "Levels.h"
#include "Main.h"
#include "MapWatch.h"
#include "Monkey.h"
#include "MonkeyCheck.h"
#include "PlayState.h"
#include "Report.h"
#include "SimBench.h"
#include "engine/audio/SoundFrontEnd.h"
#include "engine/core/Assets.h"
#include "engine/core/G.h"
#include "engine/core/Game.h"
#include "engine/core/Log.h"
#include "engine/core/State.h"
#include "engine/platform/NativePath.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScriptPlayer.h"
#include "ostrel/Controls.h"
#include "ostrel/Player.h"

namespace {

constexpr std::uint64_t DEFAULT_FRAMES = 600;

// Ctrl+C (or a TERM) ends a run as closing its window does: the report is still written.
volatile std::sig_atomic_t stopSignal = 0;
void onStopSignal(int) { stopSignal = 1; }
bool stopRequested() { return stopSignal != 0; }

// What the runner adds to the game's frames from outside it, for as long as one run lasts: the
// map watch's reloads (a restart reads the map again), Jim set down at --at in every level start,
// the F3 overlay and the watch's messages over the picture.
class RunnerHooks final {
 public:
  RunnerHooks(const SimOptions& o, MapWatch* watch, LevelOverlay& overlay, std::ostream& err) {
    auto& signals = flx::G::signals;
    if (watch != nullptr) listen(signals.preStateSwitch, [watch] { watch->refresh(); });
    if (o.at) {
      const SimOptions::At at = *o.at;
      listen(signals.postStateSwitch, [this, at, &err] {
        auto* s = dynamic_cast<PlayState*>(flx::G::state());
        if (s == nullptr || s->jim == nullptr) return;
        // The map's size is known only now; a point off it would drop Jim into nothing (or
        // past every tile), so he starts at the spawn instead, and the run says so once.
        const flx::Tilemap* m = s->levelCollide;
        const bool onMap = m != nullptr && at.x >= m->x && at.x < m->x + m->width && at.y >= m->y &&
                           at.y < m->y + m->height;
        if (!onMap) {
          if (!atRefused_) {
            atRefused_ = true;
            char point[64];
            std::snprintf(point, sizeof point, "%g,%g", at.x, at.y);
            const std::string line = std::string("sim: --at ") + point + " is outside the map (" +
                                     (m != nullptr ? std::to_string(int(m->width)) + " x " + std::to_string(int(m->height))
                                                   : std::string("none")) +
                                     " pixels); Jim starts at the spawn";
            flx::log::trace(line);
            err << line << "\n" << std::flush;
          }
          return;
        }
        // Swept from here too, as if made here, so the first frame's overlap tests do not see
        // him cross the level from the spawn.
        s->jim->setPosition(at.x, at.y);
        s->jim->last.set(at.x, at.y);
      });
    }
    listen(signals.postUpdate, [&overlay] {
      if (flx::G::keys.justPressed(flx::Key::F3)) overlay.toggle();
    });
    listen(signals.postDraw, [&overlay, watch] {
      overlay.draw();
      if (watch != nullptr) watch->draw();
    });
    stopSignal = 0;
    previousInt_ = std::signal(SIGINT, onStopSignal);
    previousTerm_ = std::signal(SIGTERM, onStopSignal);
  }
  ~RunnerHooks() {
    for (const auto& [signal, handle] : handles_) signal->remove(handle);
    std::signal(SIGINT, previousInt_);
    std::signal(SIGTERM, previousTerm_);
  }
  RunnerHooks(const RunnerHooks&) = delete;
  RunnerHooks& operator=(const RunnerHooks&) = delete;

 private:
  void listen(flx::Signal<>& signal, flx::Signal<>::Listener fn) { handles_.emplace_back(&signal, signal.add(std::move(fn))); }

  std::vector<std::pair<flx::Signal<>*, flx::Signal<>::Handle>> handles_;
  bool atRefused_ = false;
  void (*previousInt_)(int) = SIG_DFL;
  void (*previousTerm_)(int) = SIG_DFL;
};

}  // namespace

int SimRunner::run(const SimOptions& o, std::ostream& out, std::ostream& err) {
  flx::log::setEcho(false);
  // A report lists every line of the run, which the game alone would not keep; without one the
  // record stays bounded, so a long monkey run's memory figures are the game's own.
  const std::size_t keptBefore = flx::log::setKeep(0);
  if (!o.report) flx::log::setKeep(keptBefore);
  const std::size_t logStart = flx::log::lines().size();
  const std::uint64_t tracedAtStart = flx::log::traced();
  // In a window someone is watching the lines as they come (or a script waits for one).
  if (o.trace) {
    flx::log::setListener([&out, live = o.window](const std::string& line) {
      out << line << "\n";
      if (live) out.flush();
    });
  }

  std::unique_ptr<flx::platform::ScriptPlayer> player;
  flx::InputScript recorded;

  int code = 0;
  {
    flx::GameConfig config = o.window ? Main::windowConfig() : flx::GameConfig{};
    config.platform.window = o.window;
    config.root = o.root;
    config.seed = o.seed;
    config.platform.captureAudio = !o.audioOut.empty();
    flx::Game game(config);
    if (!flx::platform::running()) {
      // Nothing can be run or shown without it: the reason (the log's last line) and stop, as
      // the game does, rather than counting frames that go nowhere.
      const auto& lines = flx::log::lines();
      err << "sim: the platform did not start";
      if (flx::log::traced() > tracedAtStart && !lines.empty()) err << ": " << lines.back();
      err << "\n";
      flx::log::setListener({});
      flx::log::setKeep(keptBefore);
      out.flush();
      return 1;
    }
    // Each run is a fresh start of the program, also when several share one process (the tests):
    // no music left playing by an earlier run, and the input mapping back at its start values.
    flx::G::sound.stopAll();
    flx::G::sound.clearLog();
    // The sound log is the report's; a bench run without a report measures the game as it
    // ships, which keeps none.
    flx::G::sound.keepLog = !o.bench || o.report;
    ostrel::Controls::resetState();
    if (!o.input.empty()) {
      const std::uint64_t tracedBefore = flx::log::traced();
      auto script = flx::InputScript::load(o.input);
      // What the script could not say (a line it does not read, a file it cannot open) is told
      // where the one who wrote it looks, not only in the report's log; the run goes on without it.
      const auto& lines = flx::log::lines();
      const auto told = static_cast<std::size_t>(std::min<std::uint64_t>(flx::log::traced() - tracedBefore, lines.size()));
      for (std::size_t i = lines.size() - told; i < lines.size(); ++i) err << "sim: " << lines[i] << "\n";
      if (script) player = std::make_unique<flx::platform::ScriptPlayer>(std::move(*script));
    }
    std::unique_ptr<Monkey> monkey;
    if (o.monkey) {
      player = std::make_unique<flx::platform::ScriptPlayer>(flx::InputScript{});
      std::string why;
      const std::string winRuns = Monkey::findWinRuns(flx::assets::root(), why);
      if (winRuns.empty()) out << "monkey: " << why << "\n";
      monkey = std::make_unique<Monkey>(*o.monkey, winRuns, out);
    }
    std::unique_ptr<MonkeyCheck> check;
    if (monkey && o.check) {
      check = std::make_unique<MonkeyCheck>();
      monkey->onSend = [&check](const flx::InputEvent& e) { check->input(e); };
    }
    game.preload();
    if (!o.root.empty() && !std::filesystem::is_directory(flx::files::native(o.root))) {
      // The game runs on without its assets (the magenta check for every picture): say why.
      err << "sim: the asset root " << o.root << " is not a folder (check --root); nothing the game loads is there\n"
          << std::flush;
    }

    InitState::StateFactory first = &InitState::firstState;
    if (o.level) {
      const int level = *o.level;
      first = [level]() -> std::unique_ptr<flx::State> {
        auto s = makeLevelState(level);
        return s ? std::move(s) : InitState::firstState();
      };
    }
    // Only the report lists them.
    std::vector<flx::SwitchRecord> switches;
    if (o.report) game.onSwitch = [&switches](const flx::SwitchRecord& s) { switches.push_back(s); };
    // The map is watched from before the level is first built, so the level starts from the file
    // as it is.
    std::unique_ptr<MapWatch> watch;
    if (o.watch && o.level) {
      if (const LevelEntry* entry = Levels::find(*o.level)) {
        watch = std::make_unique<MapWatch>(*o.level, std::string(entry->mapFile), &err);
      }
    }
    LevelOverlay overlay;
    RunnerHooks hooks(o, watch.get(), overlay, err);
    Main entry(game, first);

    SimBench bench;
    std::optional<AudioOut> audio;
    if (!o.audioOut.empty()) audio.emplace(o.audioOut);
    game.beforeFrame = [&](std::uint64_t frame) {
      if (stopRequested()) game.requestQuit();
      if (watch) watch->poll();
      if (monkey) monkey->step(frame, game, *player);
      if (player) player->apply(frame);
    };
    game.afterFrame = [&](std::uint64_t frame) {
      if (audio) audio->frame();
      if (check && code == 0) {
        if (auto broken = check->afterFrame(game, audio ? &audio->samples() : nullptr)) {
          // One line that names what broke and how to get back to it.
          out << "monkey check: " << broken->invariant << " broken at frame " << frame << " (seed " << *o.monkey
              << "; replay with --monkey " << *o.monkey << " --frames " << frame << "): " << broken->detail << "\n";
          code = 1;
          game.requestQuit();
        }
      }
      if (o.bench) bench.afterFrame(game);
      for (const auto& shot : o.screenshots) {
        if (shot.frame == frame) flx::platform::readPicture().savePng(shot.file);
      }
    };
    game.mustDraw = [&o, &check](std::uint64_t frame) {
      for (const auto& shot : o.screenshots) {
        if (shot.frame == frame) return true;
      }
      // The judge looks at a drawn frame now and then (drawing changes nothing the game keeps).
      return check != nullptr && MonkeyCheck::wantsPicture(frame);
    };
    if (!o.record.empty()) {
      flx::platform::setInputListener([&recorded, &game](const flx::InputEvent& e) {
        flx::InputEvent copy = e;
        copy.frame = game.frame();
        recorded.append(copy);
      });
    }

    if (o.window) {
      game.run(o.frames.value_or(0));
    } else {
      const std::uint64_t frames = o.frames.value_or(DEFAULT_FRAMES);
      // Nobody sees a headless frame: only screenshots are drawn (mustDraw), unless every frame is
      // asked for or the draw is being measured.
      const bool drawEvery = o.drawAll || o.bench;
      for (std::uint64_t i = 0; i < frames && !game.quitRequested(); ++i) game.step(drawEvery);
    }
    for (const auto& shot : o.screenshots) {
      if (shot.frame > game.frame()) {
        const std::string line = "sim: no screenshot " + shot.file + ": the run ended at frame " + std::to_string(game.frame());
        flx::log::trace(line);
        err << line << "\n";
      }
    }
    if (monkey) monkey->finish(game.frame());
    flx::platform::setInputListener({});
    std::string audioError;
    if (audio && !audio->finish(audioError)) {
      err << "sim: " << audioError << "\n";
      code = 1;
    }
    if (!o.record.empty() && !recorded.save(o.record)) code = 1;
    player.reset();
    if (o.bench) bench.print(out);
    // A log line may quote bytes of a damaged file or script that are not UTF-8: they are
    // replaced, so the report is valid JSON whatever the game was fed.
    if (o.report) {
      out << sim::buildReport(game, logStart, switches).dump(-1, ' ', false, sim::Json::error_handler_t::replace) << "\n";
    }
  }
  flx::log::setListener({});
  flx::log::setKeep(keptBefore);
  flx::G::sound.keepLog = true;
  flx::G::sound.clearLog();
  out.flush();
  err.flush();
  return code;
}
