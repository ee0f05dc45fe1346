// Parsing the runner's flags; every bad value is an error naming the flag.
#include "SimOptions.h"

#include <charconv>
#include <cmath>
#include <filesystem>

#include "LevelHook.h"
#include "engine/math/Numbers.h"
#include "engine/platform/NativePath.h"

namespace {
// Succeeds only if the whole string is one number: p has to reach the end, so "12x" fails although
// it starts well. After false, out is not to be used; each caller then returns nullopt.
template <typename T>
bool number(const std::string& s, T& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = flx::math::fromChars(s.data(), end, out);
  return ec == std::errc() && p == end && !s.empty();
}
}  // namespace

// Kept by hand apart from the chain in parse, so a new flag has to be added in both. main prints
// it alone for --help, and after the error when parse refuses a command line.
const char* SimOptions::usage() {
  return "usage: quiverhold-sim [--level N] [--seed S] [--frames N] [--root DIR] [--input FILE]\n"
         "                      [--screenshot FRAME:FILE.png]... [--report] [--trace] [--bench]\n"
         "                      [--draw-all] [--window] [--record FILE] [--audio-out FILE.wav] [--monkey SEED]\n"
         "                      [--check] [--watch] [--at X,Y]\n"
         "       quiverhold-sim --check-map FILE.tmx...\n"
         "       quiverhold-sim --editor-files DIR\n";
}

// Reads the arguments once from left to right and stops at the first bad one. A repeated flag
// overwrites its earlier value, except --screenshot and --check-map, which add to their lists.
// Rules that join two flags wait until after the loop, so those flags may come in either order.
std::optional<SimOptions> SimOptions::parse(const std::vector<std::string>& args, std::string& error) {
  SimOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i onto the value, so the loop's own ++i goes on behind it. a stays bound to the flag,
    // which lets later messages still name it. The next argument is taken whatever it looks like,
    // so the -5,10 of "--at -5,10" reaches the number check.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--report") {
      o.report = true;
    } else if (a == "--trace") {
      o.trace = true;
    } else if (a == "--bench") {
      o.bench = true;
    } else if (a == "--draw-all") {
      o.drawAll = true;
    } else if (a == "--check") {
      o.check = true;
    } else if (a == "--window") {
      o.window = true;
    } else if (a == "--level") {
      int n = 0;
      if (!value(v)) return std::nullopt;
      // A level the game does not have would run an empty screen and say nothing.
      if (!number(v, n) || n < 1 || n > levelCount()) {
        error = "--level needs a level number, 1 to " + std::to_string(levelCount()) + ", got \"" + v + "\"";
        return std::nullopt;
      }
      o.level = n;
    } else if (a == "--seed") {
      if (!value(v)) return std::nullopt;
      if (!number(v, o.seed) || o.seed == 0) {
        error = "--seed needs a whole number above 0, got \"" + v + "\"";
        return std::nullopt;
      }
    } else if (a == "--frames") {
      std::uint64_t n = 0;
      if (!value(v)) return std::nullopt;
      // 0 passes: headless, SimRunner then steps no frame; in a window game.run gets the same 0 as
      // without the flag.
      if (!number(v, n)) {
        error = "--frames needs a whole number, got \"" + v + "\"";
        return std::nullopt;
      }
      o.frames = n;
    } else if (a == "--root") {
      if (!value(o.root)) return std::nullopt;
    } else if (a == "--input") {
      if (!value(o.input)) return std::nullopt;
      std::error_code ec;
      // With ec the call reports a failure instead of throwing. A path that does not exist is no
      // directory and passes here; the test after the loop catches it.
      if (std::filesystem::is_directory(flx::files::native(o.input), ec)) {
        error = "--input needs a script file, \"" + o.input + "\" is a directory";
        return std::nullopt;
      }
    } else if (a == "--monkey") {
      std::uint64_t seed = 0;
      if (!value(v)) return std::nullopt;
      // A seed of 0 is accepted, since later tests ask whether o.monkey is set, not what it holds.
      if (!number(v, seed)) {
        error = "--monkey needs a whole number for its seed, got \"" + v + "\"";
        return std::nullopt;
      }
      o.monkey = seed;
    } else if (a == "--check-map") {
      while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) o.checkMaps.push_back(args[++i]);
      // The loop above stops at the next "--" argument: "--check-map a.tmx b.tmx --trace" gives
      // two maps and leaves --trace for the next round.
      if (o.checkMaps.empty()) {
        error = "--check-map needs at least one map file";
        return std::nullopt;
      }
    } else if (a == "--editor-files") {
      if (!value(o.editorFiles)) return std::nullopt;
    } else if (a == "--watch") {
      o.watch = true;
    } else if (a == "--at") {
      if (!value(v)) return std::nullopt;
      // Split at the first comma only: "1,2,3" leaves "2,3" for y, which number refuses.
      const auto comma = v.find(',');
      At at{};
      // Not a number, or infinite, is nowhere on any map; the map's own size is checked once it is read.
      if (comma == std::string::npos || !number(v.substr(0, comma), at.x) || !number(v.substr(comma + 1), at.y) ||
          !std::isfinite(at.x) || !std::isfinite(at.y)) {
        error = "--at needs X,Y in pixels, got \"" + v + "\"";
        return std::nullopt;
      }
      o.at = at;
    } else if (a == "--record") {
      if (!value(o.record)) return std::nullopt;
    } else if (a == "--audio-out") {
      if (!value(o.audioOut)) return std::nullopt;
    } else if (a == "--screenshot") {
      if (!value(v)) return std::nullopt;
      // Split at the first colon, so the file name may hold more of them: "120:C:/a.png" is frame
      // 120 and "C:/a.png". "120:" is refused for its missing name.
      const auto colon = v.find(':');
      Screenshot s{};
      if (colon == std::string::npos || !number(v.substr(0, colon), s.frame) || s.frame == 0 ||
          colon + 1 >= v.size()) {
        error = "--screenshot needs FRAME:FILE.png, got \"" + v + "\"";
        return std::nullopt;
      }
      s.file = v.substr(colon + 1);
      o.screenshots.push_back(s);
    } else {
      error = "unknown option \"" + a + "\"";
      return std::nullopt;
    }
  }
  // SimRunner has a single script player, and the monkey's would replace the one made from the
  // script.
  if (o.monkey && !o.input.empty()) {
    error = "--monkey makes up its own input; it does not take --input";
    return std::nullopt;
  }
  // A script that is not there would run the game with no input and exit 0: a typo in an
  // automated run would go unseen.
  if (!o.input.empty()) {
    std::error_code ec;
    if (!std::filesystem::exists(flx::files::native(o.input), ec)) {
      error = "--input needs a script file, \"" + o.input + "\" does not exist";
      return std::nullopt;
    }
  }
  if (o.check && !o.monkey) {
    error = "--check judges the monkey's run; it needs --monkey";
    return std::nullopt;
  }
  // In a window the sound card sets the pace; the capture is for runs faster than real time.
  if (o.window && !o.audioOut.empty()) {
    error = "--audio-out runs without a window only";
    return std::nullopt;
  }
  // Watching reads the map of a level that is being played in a window.
  if (o.watch && (!o.window || !o.level)) {
    error = "--watch needs --window and --level N";
    return std::nullopt;
  }
  if (o.at && !o.level) {
    error = "--at needs --level N";
    return std::nullopt;
  }
  return o;
}
