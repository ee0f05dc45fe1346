// Overlap and collide of a few thousand objects inside a level-sized world, and a tilemap collide.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/G.h"
#include "engine/core/Group.h"
#include "engine/tiles/Collision.h"
#include "engine/tiles/Tilemap.h"

namespace {

// `count` 16 x 16 boxes scattered over an area of level 1's shape (2560 x 720 for 1,000 boxes,
// growing with the count so the crowding stays the same), half in each group. `worldScale`
// makes the world bounds that many times larger than the area the boxes are in.
struct Scene {
  explicit Scene(int count, double worldScale = 1) {
    const double grow = std::sqrt(std::max(1.0, count / 1000.0));
    const double w = 2560 * grow;
    const double h = 720 * grow;
    flx::G::worldBounds = flx::Rect(0, 0, w * worldScale, h * worldScale);
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> px(0, w - 16);
    std::uniform_real_distribution<double> py(0, h - 16);
    for (int i = 0; i < count; ++i) {
      objects.push_back(std::make_unique<flx::Object>(px(rng), py(rng), 16, 16));
      flx::Object* o = objects.back().get();
      o->last = {o->x - 3, o->y - 2};
      (i % 2 ? a : b).add(o);
    }
  }
  std::vector<std::unique_ptr<flx::Object>> objects;
  flx::Group a;
  flx::Group b;
};

// One group against the other. range(1): 0 the broad phase the engine picks, 1 every pair, 2 the
// grid; range(2): how many times larger than the boxes' area the world is. Same pairs for all.
void OverlapGroups(benchmark::State& state) {
  const flx::G::BroadPhase modes[] = {flx::G::BroadPhase::MEASURED, flx::G::BroadPhase::BRUTE_FORCE,
                                      flx::G::BroadPhase::GRID};
  Scene scene(static_cast<int>(state.range(0)), static_cast<double>(state.range(2)));
  flx::G::setBroadPhase(modes[state.range(1)]);
  long pairs = 0;
  for (auto _ : state) {
    pairs = 0;
    flx::G::overlap(&scene.a, &scene.b, [&](flx::Object*, flx::Object*) { ++pairs; });
  }
  flx::G::setBroadPhase(flx::G::BroadPhase::MEASURED);
  state.counters["pairs"] = static_cast<double>(pairs);
}
BENCHMARK(OverlapGroups)
    ->ArgNames({"boxes", "brute1grid2", "worldx"})
    ->ArgsProduct({{20, 40, 60, 100, 200, 300, 1000, 2000, 5000, 10000}, {0, 1, 2}, {1}})
    ->ArgsProduct({{5000}, {0, 2}, {100}})
    ->Unit(benchmark::kMicrosecond);

void CollideWithTilemap(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  // A level-sized map with a floor, walls every 20 tiles and scattered blocks.
  std::vector<int> cells(160 * 45, 0);
  for (int c = 0; c < 160; ++c) cells[std::size_t(44) * 160 + c] = 1;
  for (int r = 0; r < 45; ++r) {
    for (int c = 0; c < 160; c += 20) cells[std::size_t(r) * 160 + c] = 1;
  }
  for (std::size_t i = 0; i < cells.size(); i += 7) cells[i] = 1;
  flx::Tilemap map;
  map.loadMapFromArray(cells, 160, 45, "", 16, 16, flx::AutoTiling::OFF, 1, 1, 1);
  std::vector<flx::Point> start;
  for (const auto& o : scene.objects) start.push_back(o->getPosition());
  for (auto _ : state) {
    state.PauseTiming();
    for (std::size_t i = 0; i < start.size(); ++i) scene.objects[i]->setPosition(start[i].x, start[i].y);
    state.ResumeTiming();
    flx::G::collide(&scene.a, &map);
  }
}
BENCHMARK(CollideWithTilemap)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
