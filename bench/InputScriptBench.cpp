// Reading input scripts: one in frame order and one written backwards, each of `n` lines.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/input/InputScript.h"

namespace {

// Measures how script parsing time grows with length, for frames in rising and in falling order.
// The text is built before the timed loop, so only parsing is measured. Three lines give frames 1,
// 2, 3 or, backwards, 3, 2, 1, with key down and key up taking turns in both.
std::string script(int lines, bool backwards) {
  std::string text;
  for (int i = 0; i < lines; ++i) {
    const int frame = backwards ? lines - i : i + 1;
    text += std::to_string(frame) + (i % 2 ? " key up D\n" : " key down D\n");
  }
  return text;
}

void parse(benchmark::State& state, bool backwards) {
  flx::log::setEcho(false);
  const std::string text = script(static_cast<int>(state.range(0)), backwards);
  for (auto _ : state) {
    const auto s = flx::InputScript::parse(text);
    benchmark::DoNotOptimize(s.events().data());
  }
  // Gives the line count to the Complexity() fit requested at registration.
  state.SetComplexityN(state.range(0));
}

void BM_ParseInOrder(benchmark::State& state) { parse(state, false); }
void BM_ParseBackwards(benchmark::State& state) { parse(state, true); }

}  // namespace

BENCHMARK(BM_ParseInOrder)->RangeMultiplier(4)->Range(2500, 40000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ParseBackwards)->RangeMultiplier(4)->Range(2500, 40000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK_MAIN();
