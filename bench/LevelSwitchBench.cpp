// Level switches in one process, every level (the runner's --bench covers the levels with a
// winning run and the time from exec to the title): the load and the first frame after it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "LevelHook.h"
#include "Main.h"
#include "engine/core/G.h"
#include "engine/core/Game.h"

namespace {
double seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Each iteration switches from the title to the level: "load" is the switch itself (the old
// state freed, the level's create()), "first_frame" the whole step that shows the level.
void BM_LevelSwitch(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  flx::GameConfig config;
  config.root = QH_SOURCE_ROOT;
  config.seed = 1;
  flx::Game game(config);
  game.preload();
  Main entry(game);
  game.step(2);
  double loadStarted = 0;
  double load = 0;
  const auto before = flx::G::signals.preStateSwitch.add([&] { loadStarted = seconds(); });
  const auto after = flx::G::signals.postStateSwitch.add([&] { load = seconds() - loadStarted; });
  double loads = 0;
  double frames = 0;
  for (auto _ : state) {
    flx::G::switchState(makeLevelState(level));
    const double t0 = seconds();
    game.step();
    const double frame = seconds() - t0;
    state.SetIterationTime(frame);
    loads += load;
    frames += frame;
    state.PauseTiming();
    flx::G::switchState(InitState::firstState());
    game.step();
    state.ResumeTiming();
  }
  flx::G::signals.preStateSwitch.remove(before);
  flx::G::signals.postStateSwitch.remove(after);
  const auto count = static_cast<double>(state.iterations());
  state.counters["load_ms"] = loads * 1e3 / count;
  state.counters["first_frame_ms"] = frames * 1e3 / count;
}
BENCHMARK(BM_LevelSwitch)->DenseRange(1, 3)->ArgName("level")->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
}  // namespace
