// The simulation without drawing: sprites updated in one frame's budget, filling a group, and an
// emitter's particles updated and drawn.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/G.h"
#include "engine/core/Game.h"
#include "engine/core/Group.h"
#include "engine/core/Make.h"
#include "engine/core/Sprite.h"
#include "engine/core/State.h"
#include "engine/fx/Emitter.h"

namespace {
constexpr double FRAME_SECONDS = 1.0 / 60.0;

// `range(0)` moving, animated-free sprites updated once; the counter is how many of them one
// frame's 16.7 ms would update.
void SpritesUpdated(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<std::unique_ptr<flx::Sprite>> sprites;
  flx::Group group;
  for (int i = 0; i < count; ++i) {
    sprites.push_back(std::make_unique<flx::Sprite>(i % 800, i % 600));
    sprites.back()->velocity.set(10, -5);
    sprites.back()->acceleration.set(0, 50);
    group.add(sprites.back().get());
  }
  for (auto _ : state) group.update(FRAME_SECONDS);
  state.counters["sprites_per_16.7ms"] =
      benchmark::Counter(count * FRAME_SECONDS, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(SpritesUpdated)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Adding `range(0)` sprites to an empty group, then recycling every one of them after a kill.
void FillGroup(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<std::unique_ptr<flx::Sprite>> sprites;
  for (int i = 0; i < count; ++i) sprites.push_back(std::make_unique<flx::Sprite>());
  for (auto _ : state) {
    flx::Group group;
    for (auto& s : sprites) group.add(s.get());
    for (auto& s : sprites) s->kill();
    for (int i = 0; i < count; ++i) benchmark::DoNotOptimize(group.recycle({}));
  }
}
BENCHMARK(FillGroup)->Arg(100000)->Unit(benchmark::kMillisecond);

class Fountain final : public flx::State {
 public:
  explicit Fountain(int count) : count_(count) {}
  void create() override {
    auto* e = flx::make<flx::Emitter>(400, 300, count_);
    e->makeParticles(2, 2, flx::Color::WHITE, count_);
    // Slow and never ending (lifespan 0): the whole pool stays alive and on screen.
    e->speed.set(0, 5);
    e->lifespan.set(0);
    e->start(true);
    add(e);
  }

 private:
  int count_;
};

// A frame (update and draw) of an emitter keeping `range(0)` particles alive.
void ParticlesFrame(benchmark::State& state) {
  flx::GameConfig config;
  config.seed = 1;
  config.preload = false;
  flx::Game game(config);
  flx::G::switchState(std::make_unique<Fountain>(static_cast<int>(state.range(0))));
  game.step(10);
  double update = 0;
  double draw = 0;
  for (auto _ : state) {
    game.step();
    update += game.lastUpdateSeconds();
    draw += game.lastDrawSeconds();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["update_ms"] = update * 1e3 / n;
  state.counters["draw_ms"] = draw * 1e3 / n;
}
BENCHMARK(ParticlesFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
