// The weapons' steady-state costs: the display's text when unchanged and when changed, and a
// frame of a level with many arrows in flight, with the heap allocations such a frame makes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstdint>
#include <memory>
#include <string>

#include "AllocCount.h"
#include "AssetPaths.h"
#include "engine/audio/Sound.h"
#include "engine/audio/SoundFrontEnd.h"
#include "engine/core/G.h"
#include "engine/core/Game.h"
#include "engine/core/Make.h"
#include "engine/core/State.h"
#include "engine/core/TypedGroup.h"
#include "engine/text/BitmapText.h"
#include "ostrel/Arrow.h"
#include "ostrel/Character.h"


namespace {

void TextUnchanged(benchmark::State& state) {
  flx::BitmapText t(10, 80, "Arrows: 1000");
  t.scale.set(2, 2);
  for (auto _ : state) {
    t.text = "Arrows: 1000";
    t.refresh();
  }
  state.counters["rebuilds"] = t.rebuilds();
}
BENCHMARK(TextUnchanged);

void TextChangedEveryFrame(benchmark::State& state) {
  flx::BitmapText t(10, 80, "Arrows: 1000");
  t.scale.set(2, 2);
  int n = 1000;
  for (auto _ : state) {
    t.text = "Arrows: " + std::to_string(--n);
    t.refresh();
  }
}
BENCHMARK(TextChangedEveryFrame)->Unit(benchmark::kMicrosecond);

class Sky final : public flx::State {
 public:
  void create() override {
    flx::G::worldBounds = flx::Rect(-100000, -100000, 200000, 200000);
    ostrel::Character::arrowContainer = flx::make<flx::TypedGroup<ostrel::Arrow>>();
    add(ostrel::Character::arrowContainer);
  }
};

flx::GameConfig skyConfig() {
  flx::GameConfig config;
  const char* root = std::getenv("QH_ROOT");
  config.root = root ? root : ".";
  config.seed = 1;
  config.preload = false;
  return config;
}

// One frame (update and draw) with `range(0)` arrows flying high and slow, so none lands.
void FrameWithArrowsInFlight(benchmark::State& state) {
  flx::Game game(skyConfig());
  // As the game ships: no log of sound starts (only the runner and the tests keep one).
  flx::G::sound.keepLog = false;
  flx::G::switchState(std::make_unique<Sky>());
  game.step();
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    ostrel::Arrow::fire(nullptr, 100 + i % 600, 300, 90, 20, ostrel::Team::PLAYER);
  }
  game.step(60);  // sounds, textures and full trails of stars settle
  std::uint64_t news = 0;
  std::uint64_t mallocs = 0;
  long frames = 0;
  double update = 0;
  double draw = 0;
  for (auto _ : state) {
    const alloccount::Counts before = alloccount::now();
    game.step();
    const alloccount::Counts after = alloccount::now();
    news += after.news - before.news;
    mallocs += after.mallocs - before.mallocs;
    update += game.lastUpdateSeconds();
    draw += game.lastDrawSeconds();
    ++frames;
  }
  state.counters["update_ms"] = update * 1e3 / static_cast<double>(frames);
  state.counters["draw_ms"] = draw * 1e3 / static_cast<double>(frames);
  state.counters["new/frame"] = static_cast<double>(news) / static_cast<double>(frames);
  state.counters["malloc/frame"] = static_cast<double>(mallocs) / static_cast<double>(frames);
  flx::G::sound.stopAll();
  flx::G::sound.keepLog = true;
}
// A fixed count of frames: the arrows climb, slow and turn as the frames go by, so every run must
// measure the same stretch of their flight to be compared with another.
BENCHMARK(FrameWithArrowsInFlight)->Arg(100)->Arg(1000)->Arg(5000)->Iterations(120)->Unit(benchmark::kMicrosecond);

// Firing `range(0)` arrows at once into an empty pool, then again into the same pool once they
// are all free: the first makes every arrow, the second reuses them.
void FireArrows(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool reuse = state.range(1) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto game = std::make_unique<flx::Game>(skyConfig());
    flx::G::switchState(std::make_unique<Sky>());
    game->step();
    if (reuse) {
      for (int i = 0; i < count; ++i) ostrel::Arrow::fire(nullptr, 100, 300, 90, 20, ostrel::Team::PLAYER);
      ostrel::Character::arrowContainer->forEachOf([](ostrel::Arrow& a) { a.finishKill(); });
    }
    state.ResumeTiming();
    for (int i = 0; i < count; ++i) ostrel::Arrow::fire(nullptr, 100 + i % 600, 300, 90, 20, ostrel::Team::PLAYER);
    state.PauseTiming();
    flx::G::sound.stopAll();
    game.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(FireArrows)->ArgNames({"arrows", "reuse"})->Args({1000, 0})->Args({1000, 1})->Unit(benchmark::kMillisecond);

// Leaving a state that made `range(0)` sounds (a level's arrows, fighters and effects): the switch
// frees them all.
void SwitchAwayFromSounds(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto game = std::make_unique<flx::Game>(skyConfig());
    flx::G::switchState(std::make_unique<Sky>());
    game->step();
    for (int i = 0; i < count; ++i) {
      flx::make<flx::Sound>()->loadEmbedded(i % 2 == 0 ? AssetPaths::arrow_fly__wav : AssetPaths::arrow_hit__mp3);
    }
    state.ResumeTiming();
    flx::G::switchState(std::make_unique<Sky>());
    game->step();
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
  }
}
// Each run makes a game, so a few runs are enough.
BENCHMARK(SwitchAwayFromSounds)->Arg(1000)->Arg(10000)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
