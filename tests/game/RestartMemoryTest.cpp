// A level restarted again and again, its map full of mistakes, ends with the heap it began with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "PlayState.h"
#include "engine/audio/SoundFrontEnd.h"
#include "engine/core/Assets.h"
#include "engine/core/G.h"
#include "engine/core/Log.h"
#include "engine/platform/AudioCapture.h"
#include "ostrel/Player.h"
#include "support/HeapInUse.h"
#include "support/ModRoot.h"
#include "support/TestGame.h"

namespace {

constexpr int BAD_OBJECTS = 2000;
constexpr int RESTARTS = 50;
// The heap wobbles from one restart to the next once the game has settled (the log's bounded
// record moving between its half and full size, the drawing caches SDL and the renderer keep:
// measured, a band about 7 kB wide with no trend over 150 restarts), and it is still climbing
// into that band over the first ten. So the lowest heap of an early window of settled restarts
// is compared with the lowest of the last window: the low edge of the band moves by a few
// hundred bytes at most, while a leak of L bytes a restart lifts it by about 25 L.
constexpr int EARLY_FIRST = 11;
constexpr int LATE_FIRST = 36;
constexpr int WINDOW = 15;
constexpr long TOLERANCE_BYTES = 4096;
static_assert(LATE_FIRST + WINDOW - 1 <= RESTARTS && EARLY_FIRST + WINDOW <= LATE_FIRST);

// The shipped first level with BAD_OBJECTS objects of a type the game does not know.
std::string mapWithBadObjects() {
  std::string map = qhtest::ModRoot::original("assets/maps/level1_map.tmx");
  std::string bad;
  for (int i = 0; i < BAD_OBJECTS; ++i) {
    bad += "  <object id=\"" + std::to_string(10000 + i) + "\" type=\"bogus\" x=\"" + std::to_string(16 * (i % 100)) +
           "\" y=\"16\"/>\n";
  }
  const auto at = map.find("<objectgroup id=\"5\" name=\"objects\">");
  map.insert(map.find('\n', at) + 1, bad);
  return map;
}

TEST(RestartMemory, ABrokenLevelRestartedFiftyTimesKeepsItsHeap) {
  if (!qhtest::heapInUse()) GTEST_SKIP() << "this allocator gives no count of the heap in use";
  qhtest::ModRoot mod("restart-memory");
  mod.write("assets/maps/level1_map.tmx", mapWithBadObjects());
  // The mixer in step with the frames: on its own thread it would make its buffers whenever the
  // clock lets it, early or late in the run, whatever the game does.
  qhtest::TestGame tg(7, true);
  std::vector<std::int16_t> mixed;
  tg.game->afterFrame = [&mixed](std::uint64_t) {
    mixed.clear();
    flx::platform::audio::mixFrame(mixed);
  };
  flx::assets::setRoot(mod.dir());
  flx::log::setEcho(false);
  // As the game ships: no record of the sounds started (only the runner's report wants one).
  flx::G::sound.keepLog = false;
  // And every listed asset read at start-up, as the game does, so the first death sound heard
  // late in the run is not counted as growth.
  tg.game->preload();
  ASSERT_NE(tg.start<PlayState>(1)->jim, nullptr);

  // The log's record of its latest lines is bounded, not empty: filled to its size first, so the
  // figure is what restarts add and not the record filling (a restart now writes one line).
  for (std::size_t i = 0; i < flx::log::DEFAULT_KEEP; ++i) {
    flx::log::trace("Background loaded assets/images/mountains.png offset:40 base offset:116 (" + std::to_string(i) + ")");
  }
  const std::uint64_t linesBefore = flx::log::traced();
  std::vector<long> heaps;  // after each restart, the first at [0]
  for (int restart = 1; restart <= RESTARTS; ++restart) {
    // Every run the same draws, so each one ends with the same clouds and effects on show (what
    // is drawn decides which pictures hold drawing caches).
    flx::G::random.setSeed(1);
    // K gives up: Jim dies, and three seconds later the level starts again.
    const std::uint64_t next = tg.game->frame() + 1;
    tg.script(std::to_string(next) + " key down K\n" + std::to_string(next + 1) + " key up K\n");
    const std::uint64_t switches = tg.game->switchCount();
    for (int frame = 0; frame < 400 && tg.game->switchCount() == switches; ++frame) tg.step();
    ASSERT_EQ(tg.game->switchCount(), switches + 1) << "restart " << restart;
    ASSERT_NE(dynamic_cast<PlayState*>(flx::G::state()), nullptr);
    tg.step(2);
    heaps.push_back(static_cast<long>(*qhtest::heapInUse()));
  }
  const auto lowest = [&heaps](int first) {
    return *std::min_element(heaps.begin() + (first - 1), heaps.begin() + (first - 1 + WINDOW));
  };
  const long early = lowest(EARLY_FIRST);
  const long late = lowest(LATE_FIRST);
  const std::uint64_t lines = flx::log::traced() - linesBefore;
  std::printf("restart-memory: %d restarts, %llu log lines, lowest heap after restarts %d-%d %ld B, after %d-%d %ld B (%+ld B)\n",
              RESTARTS, static_cast<unsigned long long>(lines), EARLY_FIRST, EARLY_FIRST + WINDOW - 1, early,
              LATE_FIRST, LATE_FIRST + WINDOW - 1, late, late - early);
  EXPECT_EQ(tg.game->switchCount(), static_cast<std::uint64_t>(RESTARTS + 1));
  // The map's problems were told at its first load: a restart that finds the same ones says
  // nothing of them again (only its one "Background loaded" line).
  EXPECT_LE(lines, static_cast<std::uint64_t>(RESTARTS * 2));
  EXPECT_LE(late - early, TOLERANCE_BYTES);
  flx::assets::setRoot(qhtest::repoRoot());
}

}  // namespace
