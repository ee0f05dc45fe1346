// Overlap and collide of a few thousand objects inside a level-sized world, and a tilemap collide.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/core/G.h"
#include "engine/core/Group.h"
#include "engine/tiles/Collision.h"
#include "engine/tiles/Tilemap.h"

namespace {

// `count` 16 x 16 boxes scattered over a 2560 x 720 world (level 1's size), half in each group.
struct Scene {
  explicit Scene(int count) {
    flx::G::worldBounds = flx::Rect(0, 0, 2560, 720);
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> px(0, 2544);
    std::uniform_real_distribution<double> py(0, 704);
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

void OverlapGroups(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  long pairs = 0;
  for (auto _ : state) {
    pairs = 0;
    flx::G::overlap(&scene.a, &scene.b, [&](flx::Object*, flx::Object*) { ++pairs; });
  }
  state.counters["pairs"] = static_cast<double>(pairs);
}
BENCHMARK(OverlapGroups)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMicrosecond);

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
