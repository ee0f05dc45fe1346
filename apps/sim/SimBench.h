// The runner's --bench figures: time, quads and allocations per frame, and peak memory.
#pragma once

#include <cstdint>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace flx {
class Game;
}

class SimBench final {
 public:
  // Listens to the state switches from here on, to time each load and the frame that follows it.
  SimBench();
  ~SimBench();
  SimBench(const SimBench&) = delete;
  SimBench& operator=(const SimBench&) = delete;

  // Call once after every frame.
  void afterFrame(const flx::Game& game);
  // One "bench:" line per figure, each "bench: NAME VALUE" so scripts can read them.
  void print(std::ostream& out) const;

  // A frame is steady from a state's second second on; the first second loads and warms up.
  static constexpr int WARM_UP_FRAMES = 60;

 private:
  struct Frame {
    double update;
    double draw;
    double cpu;  // this thread's processor time since the previous frame ended
    unsigned quads;
    std::uint64_t news;
    std::uint64_t mallocs;
    bool steady;
  };
  struct Switch {
    std::string target;
    double loadMs;        // the old state freed and the new one created
    double firstFrameMs;  // from the switch to the end of the frame that made it
    bool done;
  };
  std::vector<Frame> frames_;
  std::vector<Switch> switches_;
  double switchStarted_ = 0;
  double lastCpu_ = 0;
  double firstFrameAt_ = 0;  // wall clock (seconds since the epoch) at the end of the first frame
  std::size_t preHandle_ = 0;
  std::size_t postHandle_ = 0;
  const void* state_ = nullptr;
  int framesInState_ = 0;
  std::uint64_t lastNews_ = 0;
  std::uint64_t lastMallocs_ = 0;
};
