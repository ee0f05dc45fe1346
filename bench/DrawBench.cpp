// A draw-heavy frame: many 16 x 16 sprites, plain, mirrored and rotated, on the software renderer.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/G.h"
#include "engine/core/Game.h"
#include "engine/core/Make.h"
#include "engine/core/Sprite.h"
#include "engine/core/State.h"
#include "engine/gfx/Renderer.h"

namespace {
class Crowd final : public flx::State {
 public:
  Crowd(int count, int mode) : count_(count), mode_(mode) {}
  void create() override {
    for (int i = 0; i < count_; ++i) {
      auto* s = flx::make<flx::Sprite>((i * 37) % 784, (i * 53) % 584);
      s->makeGraphic(16, 16, flx::Color::fromRGB(i % 255, 80, 200));
      if (mode_ == 1) s->flipX = true;
      if (mode_ == 2) s->angularVelocity = 90;
      add(s);
    }
  }

 private:
  int count_;
  int mode_;
};

// mode 0 plain, 1 mirrored, 2 rotating
void BM_Frame(benchmark::State& state) {
  flx::GameConfig config;
  config.seed = 1;
  flx::Game game(config);
  flx::G::switchState(std::make_unique<Crowd>(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
  game.step();
  double draw = 0;
  for (auto _ : state) {
    game.step();
    draw += game.lastDrawSeconds();
  }
  state.counters["draw_ms"] = benchmark::Counter(draw * 1e3 / static_cast<double>(state.iterations()));
  state.counters["us_per_quad"] =
      benchmark::Counter(draw * 1e6 / static_cast<double>(state.iterations()) / static_cast<double>(state.range(0)));
}
BENCHMARK(BM_Frame)->Args({1000, 0})->Args({1000, 1})->Args({1000, 2})->Args({3000, 0})->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
