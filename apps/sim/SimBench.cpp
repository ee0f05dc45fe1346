// Per-frame figures of a headless run, summarised as median, p99 and max.
#include "SimBench.h"

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

#include "AllocCount.h"
#include "engine/core/G.h"
#include "engine/core/Game.h"
#include "engine/core/State.h"
#include "engine/gfx/Renderer.h"

namespace {
// Collects one record per frame and one per state switch, then prints them as summary lines. The
// constructor hooks the two switch signals to time each load, afterFrame() must run once after
// every frame, and print() summarises what has gathered. Processor time and allocation counts are
// differences from the previous call, so the baselines are taken again at the end of each
// afterFrame().
constexpr double BUDGET_MS = 1000.0 / 60.0;

struct Summary {
  double median = 0;
  double p99 = 0;
  double max = 0;
  double mean = 0;
};

// Takes a copy because it sorts. An even count gives the upper of the two middle values, and p99
// is the value at index n * 99 / 100: 198 for 200 frames, but the maximum itself for 100 or fewer.
// No values give all zeros.
Summary summarise(std::vector<double> v) {
  Summary s;
  if (v.empty()) return s;
  std::sort(v.begin(), v.end());
  s.median = v[v.size() / 2];
  s.p99 = v[std::min(v.size() - 1, v.size() * 99 / 100)];
  s.max = v.back();
  double sum = 0;
  for (double x : v) sum += x;
  s.mean = sum / static_cast<double>(v.size());
  return s;
}
// Processor time of this thread: unlike the wall clock it does not count the time the run waits
// for a core on a busy machine.
double threadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double monotonicSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

SimBench::SimBench() : lastCpu_(threadCpuSeconds()) {
  // The time between the two signals is the load time; the same start is used again in
  // afterFrame() for the time to the end of the first frame.
  preHandle_ = flx::G::signals.preStateSwitch.add([this] { switchStarted_ = monotonicSeconds(); });
  postHandle_ = flx::G::signals.postStateSwitch.add([this] {
    const flx::State* s = flx::G::state();
    switches_.push_back({s ? s->className() : std::string("null"), (monotonicSeconds() - switchStarted_) * 1e3, 0,
                         false});
  });
}

SimBench::~SimBench() {
  // Both handlers capture `this`, so they must be gone before the object is.
  flx::G::signals.preStateSwitch.remove(preHandle_);
  flx::G::signals.postStateSwitch.remove(postHandle_);
}

void SimBench::afterFrame(const flx::Game& game) {
  if (firstFrameAt_ == 0) {
    // Wall clock rather than the steady one, so the figure can be compared with a time taken
    // outside this process. Zero marks it as not yet set.
    firstFrameAt_ = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  }
  for (Switch& s : switches_) {
    if (!s.done) {
      s.firstFrameMs = (monotonicSeconds() - switchStarted_) * 1e3;
      s.done = true;
    }
  }
  const void* state = flx::G::state();
  // A new state starts the warm-up count again; its first WARM_UP_FRAMES frames are not steady and
  // stay out of the allocation figures.
  if (state != state_) {
    state_ = state;
    framesInState_ = 0;
  }
  ++framesInState_;
  // Read before push_back, so the record's own allocation is not charged to the frame.
  const alloccount::Counts c = alloccount::now();
  const double cpu = threadCpuSeconds();
  frames_.push_back({game.lastUpdateSeconds() * 1e3, game.lastDrawSeconds() * 1e3, (cpu - lastCpu_) * 1e3,
                     flx::render::counters().quads, c.news - lastNews_, c.mallocs - lastMallocs_,
                     framesInState_ > WARM_UP_FRAMES});
  // The record itself may have grown the vector: count from after it.
  const alloccount::Counts after = alloccount::now();
  lastCpu_ = threadCpuSeconds();
  lastNews_ = after.news;
  lastMallocs_ = after.mallocs;
}

void SimBench::print(std::ostream& out) const {
  auto column = [this](const std::function<double(const Frame&)>& pick, bool steadyOnly) {
    std::vector<double> v;
    for (const Frame& f : frames_) {
      if (!steadyOnly || f.steady) v.push_back(pick(f));
    }
    return summarise(std::move(v));
  };
  char buf[200];
  auto line = [&](const char* name, const Summary& s, const char* unit) {
    std::snprintf(buf, sizeof buf, "bench: %s median %.3f p99 %.3f max %.3f mean %.3f %s\n", name, s.median,
                  s.p99, s.max, s.mean, unit);
    out << buf;
  };
  const Summary update = column([](const Frame& f) { return f.update; }, false);
  const Summary draw = column([](const Frame& f) { return f.draw; }, false);
  // Added per frame before summarising, since the median of the sums is not the sum of the
  // medians.
  const Summary both = column([](const Frame& f) { return f.update + f.draw; }, false);
  line("update", update, "ms");
  line("draw", draw, "ms");
  line("frame", both, "ms");
  line("frame-cpu", column([](const Frame& f) { return f.cpu; }, false), "ms");
  // The median frame as a share of a 60 Hz frame: 5 ms of 16.667 ms prints 30.0 %.
  std::snprintf(buf, sizeof buf, "bench: budget %.1f %%\n", both.median / BUDGET_MS * 100.0);
  out << buf;
  line("quads", column([](const Frame& f) { return f.quads; }, false), "per frame");
  std::size_t steady = 0;
  for (const Frame& f : frames_) steady += f.steady ? 1 : 0;
  if (alloccount::counting()) {
    line("new", column([](const Frame& f) { return static_cast<double>(f.news); }, true), "per steady frame");
    line("malloc", column([](const Frame& f) { return static_cast<double>(f.mallocs); }, true),
         "per steady frame");
  } else {
    out << "bench: allocations not counted in this build\n";
  }
  for (const Switch& s : switches_) {
    std::snprintf(buf, sizeof buf, "bench: switch %s load %.3f first-frame %.3f ms\n", s.target.c_str(), s.loadMs,
                  s.firstFrameMs);
    out << buf;
  }
  std::snprintf(buf, sizeof buf, "bench: first-frame-at %.6f\n", firstFrameAt_);
  out << buf;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux gives ru_maxrss in kilobytes, so 102400 prints as 100.0 MB.
  std::snprintf(buf, sizeof buf, "bench: frames %zu steady %zu\nbench: peak-rss %.1f MB\n", frames_.size(), steady,
                usage.ru_maxrss / 1024.0);
  out << buf;
}
