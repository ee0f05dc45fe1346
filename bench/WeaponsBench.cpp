// The weapons' steady-state costs: the display's text when unchanged and when changed, and a
// frame of a level with many arrows in flight, with the heap allocations such a frame makes.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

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
std::atomic<long> allocations{0};
}  // namespace

// Every allocation of the process is counted, so a frame can show what it made. GCC takes the
// malloc/free pair behind these replacements for a mismatch; it is the standard way to count.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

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

// One frame (update and draw) with `range(0)` arrows flying high and slow, so none lands.
void FrameWithArrowsInFlight(benchmark::State& state) {
  flx::GameConfig config;
  const char* root = std::getenv("QH_ROOT");
  config.root = root ? root : ".";
  config.seed = 1;
  config.preload = false;
  flx::Game game(config);
  flx::G::switchState(std::make_unique<Sky>());
  game.step();
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    ostrel::Arrow::fire(nullptr, 100 + i % 600, 300, 90, 20, ostrel::Team::PLAYER);
  }
  game.step(10);  // sounds, stars and textures settle
  long made = 0;
  long frames = 0;
  for (auto _ : state) {
    const long before = allocations.load();
    game.step();
    made += allocations.load() - before;
    ++frames;
  }
  // What remains is the sound front end's log: one entry (and its path string) per fly sound
  // that starts again.
  state.counters["allocs/frame"] = static_cast<double>(made) / static_cast<double>(frames);
  state.counters["soundStarts"] = static_cast<double>(flx::G::sound.log().size());
  flx::G::sound.stopAll();
}
BENCHMARK(FrameWithArrowsInFlight)->Arg(10)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
