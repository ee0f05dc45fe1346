// A message that repeats once per item (a bad map object, script line or asset): the first few
// lines name their items, one closing line counts the rest.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace flx {

class RepeatedLines final {
 public:
  // Lines written before the rest are only counted. Enough to show a modder the pattern; a
  // file with thousands of the same fault then costs one more line, not thousands.
  static constexpr int SHOWN = 5;

  // `rest` names what the closing line counts: "objects of unknown types" gives
  // "… and 1,998 more objects of unknown types"; `prefix` goes before that ("input: run.txt: ").
  explicit RepeatedLines(std::string rest, std::string prefix = "");
  // finish()
  ~RepeatedLines();
  RepeatedLines(const RepeatedLines&) = delete;
  RepeatedLines& operator=(const RepeatedLines&) = delete;

  // Traces the line while fewer than SHOWN have been written, else counts it.
  void trace(std::string_view line);
  // The closing line, when lines were held back; counting starts again after it.
  void finish();
  // Lines given since the last finish(), written or held back.
  std::uint64_t count() const { return count_; }

  // While one lives, every flx::log line goes through `lines` (the lines of a loop whose steps
  // report for themselves, such as the preload's asset readers).
  class Gathering final {
   public:
    explicit Gathering(RepeatedLines& lines);
    ~Gathering();
    Gathering(const Gathering&) = delete;
    Gathering& operator=(const Gathering&) = delete;

   private:
    std::function<bool()> before_;
  };

  // 1998 -> "1,998".
  static std::string grouped(std::uint64_t n);

 private:
  // Whether the next line is written; counts it either way.
  bool admit();

  std::string rest_;
  std::string prefix_;
  std::uint64_t count_ = 0;
};

}  // namespace flx
