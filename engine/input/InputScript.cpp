// Reading and writing input scripts: one "FRAME EVENT ARGS" line an event, "#" starts a comment.
#include "engine/input/InputScript.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/RepeatedLines.h"
#include "engine/math/Numbers.h"
#include "engine/platform/Files.h"

namespace flx {
namespace {
// Splits at spaces, tabs and carriage returns, so files with CRLF line ends read the same. The
// pieces are views into `line` and must not outlive its text.
std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

// The whole word must be the number: "12x" stops at the x, short of `end`, and is refused. So is a
// value that does not fit T.
template <typename T>
bool toNumber(std::string_view w, T& out) {
  const auto* end = w.data() + w.size();
  auto [p, ec] = math::fromChars(w.data(), end, out);
  return ec == std::errc() && p == end;
}

// from_chars's rules rather than strtod's: no locale, and the same rounding with every C runtime. A leading '+' is allowed.
bool toDouble(std::string_view w, double& out) {
  // Only one plus is dropped, and not before a minus: "+0.5" reads as 0.5, while "+-1" and a lone
  // "+" keep theirs and are refused.
  if (w.size() > 1 && w.front() == '+' && w[1] != '-') w.remove_prefix(1);
  return toNumber(w, out);
}

std::optional<MouseButton> mouseButtonFromName(std::string_view n) {
  if (n == "left") return MouseButton::LEFT;
  if (n == "right") return MouseButton::RIGHT;
  if (n == "middle") return MouseButton::MIDDLE;
  return std::nullopt;
}

std::string_view mouseButtonName(MouseButton b) {
  switch (b) {
    case MouseButton::LEFT: return "left";
    case MouseButton::RIGHT: return "right";
    case MouseButton::MIDDLE: return "middle";
  }
  // Reached only by a value outside the three enumerators.
  return "left";
}

// Parses the words after the frame number; returns an error text, empty on success.
std::string parseEvent(const std::vector<std::string_view>& w, InputEvent& e) {
  using K = InputEvent::Kind;
  // The count includes the frame number in w[0], so "5 key down A" has n == 4 and the event's name
  // is w[1]. The caller passes at least one word.
  const std::size_t n = w.size();
  if (n < 2) return "missing event";
  if (w[1] == "key") {
    if (n != 4) return "expected: key down|up NAME";
    if (w[2] != "down" && w[2] != "up") return "expected down or up, got \"" + std::string(w[2]) + "\"";
    // The name is looked up before `e` is filled in, so an unknown key never becomes an event.
    auto k = keyFromName(w[3]);
    if (!k) return "unknown key \"" + std::string(w[3]) + "\"";
    e.kind = w[2] == "down" ? K::KEY_DOWN : K::KEY_UP;
    e.key = *k;
    return {};
  }
  if (w[1] == "mouse") {
    // Each branch first makes sure w[2] exists, then tests the exact count before reading further
    // words; the order of the || terms matters for that.
    if (n >= 3 && w[2] == "move") {
      if (n != 5 || !toNumber(w[3], e.x) || !toNumber(w[4], e.y)) return "expected: mouse move X Y";
      e.kind = K::MOUSE_MOVE;
      return {};
    }
    if (n >= 3 && (w[2] == "down" || w[2] == "up")) {
      if (n != 4) return "expected: mouse down|up left|right|middle";
      auto b = mouseButtonFromName(w[3]);
      if (!b) return "unknown mouse button \"" + std::string(w[3]) + "\"";
      e.kind = w[2] == "down" ? K::MOUSE_DOWN : K::MOUSE_UP;
      e.mouseButton = *b;
      return {};
    }
    if (n >= 3 && w[2] == "wheel") {
      // Steps are whole numbers, so "1.5" is refused. They are kept in the double `value`, which
      // pad axis events also use, and format casts them back.
      int steps = 0;
      if (n != 4 || !toNumber(w[3], steps)) return "expected: mouse wheel STEPS";
      e.kind = K::MOUSE_WHEEL;
      e.value = steps;
      return {};
    }
    return "unknown mouse event (expected: mouse move X Y, mouse down|up left|right|middle, mouse wheel STEPS)";
  }
  if (w[1] == "pad") {
    // Needs the fourth word as well: "pad connect" without a pad number falls through to the
    // general pad message below.
    if (n >= 4 && (w[2] == "connect" || w[2] == "disconnect")) {
      if (n != 4 || !toNumber(w[3], e.pad) || e.pad < 0 || e.pad > 7) return "expected: pad connect|disconnect 0..7";
      e.kind = w[2] == "connect" ? K::PAD_CONNECT : K::PAD_DISCONNECT;
      return {};
    }
    if (n >= 3 && w[2] == "button") {
      if (n != 6 || (w[3] != "down" && w[3] != "up") || !toNumber(w[4], e.pad) || e.pad < 0 || e.pad > 7)
        return "expected: pad button down|up PAD NAME";
      auto id = gamepadInputFromName(w[5]);
      // These two have names but are axes pairs, not buttons, so they cannot go down or up.
      if (!id || *id == GamepadInputID::LEFT_ANALOG_STICK || *id == GamepadInputID::RIGHT_ANALOG_STICK)
        return "unknown pad button \"" + std::string(w[5]) + "\"";
      e.kind = w[3] == "down" ? K::PAD_BUTTON_DOWN : K::PAD_BUTTON_UP;
      e.button = *id;
      return {};
    }
    if (n >= 3 && w[2] == "axis") {
      if (n != 6 || !toNumber(w[3], e.pad) || e.pad < 0 || e.pad > 7) return "expected: pad axis PAD AXIS VALUE";
      auto axis = gamepadAxisFromName(w[4]);
      if (!axis) return "unknown pad axis \"" + std::string(w[4]) + "\"";
      // Written so that nan, which compares false with everything, is refused too.
      if (!toDouble(w[5], e.value) || !(e.value >= -1 && e.value <= 1)) return "axis value must be -1..1";
      e.kind = K::PAD_AXIS;
      e.axis = *axis;
      return {};
    }
    return "unknown pad event (expected: pad connect|disconnect PAD, pad button down|up PAD NAME, pad axis PAD AXIS VALUE)";
  }
  if (w[1] == "window") {
    if (n == 4 && w[2] == "focus" && (w[3] == "lost" || w[3] == "gained")) {
      e.kind = w[3] == "lost" ? K::WINDOW_FOCUS_LOST : K::WINDOW_FOCUS_GAINED;
      return {};
    }
    if (n >= 3 && w[2] == "resize") {
      // Zero and negative sizes are refused along with those above 16384.
      if (n != 5 || !toNumber(w[3], e.x) || !toNumber(w[4], e.y) || e.x < 1 || e.y < 1 || e.x > 16384 ||
          e.y > 16384)
        return "expected: window resize W H (1..16384)";
      e.kind = K::WINDOW_RESIZE;
      return {};
    }
    // Also the answer to "window" alone and to a focus word other than lost or gained.
    return "expected: window focus lost|gained, or window resize W H";
  }
  return "unknown event \"" + std::string(w[1]) + "\" (expected: key, mouse, pad or window)";
}
// A binary file read as a script: its control bytes (NULs, escapes that move a terminal's
// cursor) are shown as \xNN, not written raw into the log.
std::string printable(std::string_view text) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // Where char is signed, bytes from 0x80 up would be negative and pass the test below as
    // control bytes. As unsigned they are copied unchanged, which keeps UTF-8 text readable.
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F) {
      out += "\\x";
      // High half first: the escape byte 0x1B gives 1 and 11, written as \x1B.
      out += HEX[b >> 4];
      out += HEX[b & 0xF];
    } else {
      out += c;
    }
  }
  return out;
}
}  // namespace

// A bad line is reported and skipped, and the rest of the script still counts. The result is
// sorted by frame, with events of one frame in file order, which append and lastFrame rely on.
InputScript InputScript::parse(std::string_view text, std::string_view sourceName) {
  InputScript script;
  RepeatedLines bad("bad lines", "input: " + std::string(sourceName) + ": ");
  std::size_t lineNo = 0;
  std::size_t pos = 0;
  // size() + 1 marks the end. The <= lets a last line without a newline be read, and a final
  // newline just yields one more empty line, which is skipped.
  while (pos <= text.size()) {
    const std::size_t nl = text.find('\n', pos);
    std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    // Counts blank and comment lines too, so the reported number matches the one an editor shows.
    ++lineNo;
    // Cut before splitting, so a '#' starts a comment even in the middle of a word.
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    const auto w = words(line);
    if (w.empty()) continue;
    InputEvent e;
    std::string error;
    // The hint about counting from 1 is added only when the word is exactly "0".
    if (!toNumber(w[0], e.frame) || e.frame == 0) {
      error = "bad frame number \"" + std::string(w[0]) + "\"" + (w[0] == "0" ? " (frames count from 1)" : "");
    } else {
      error = parseEvent(w, e);
    }
    if (!error.empty()) {
      // The error may quote words of the script, so it goes through printable first.
      bad.trace("input: " + std::string(sourceName) + ":" + std::to_string(lineNo) + ": " + printable(error));
      continue;
    }
    script.events_.push_back(e);
  }
  // One sort at the end: a script written out of frame order costs n log n, not n squared.
  std::stable_sort(script.events_.begin(), script.events_.end(),
                   [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
  return script;
}

// Gives nullopt only when the file cannot be read. A file full of bad lines still loads, as a
// script without events.
std::optional<InputScript> InputScript::load(const std::string& path) {
  std::string why;
  const auto text = files::read(path, why);
  if (!text) {
    log::trace("input: cannot read " + path + " (" + (why == "a directory" ? "a directory, not a script file" : why) + ")");
    return std::nullopt;
  }
  return parse(*text, path);
}

// The reverse of parseEvent: each case must write the words, and their order, that the parser
// accepts, or saved scripts will not load again.
std::string InputScript::format(const InputEvent& e) {
  using K = InputEvent::Kind;
  std::string out = std::to_string(e.frame) + " ";
  switch (e.kind) {
    case K::KEY_DOWN: return out + "key down " + std::string(keyName(e.key));
    case K::KEY_UP: return out + "key up " + std::string(keyName(e.key));
    case K::MOUSE_MOVE: return out + "mouse move " + std::to_string(e.x) + " " + std::to_string(e.y);
    case K::MOUSE_DOWN: return out + "mouse down " + std::string(mouseButtonName(e.mouseButton));
    case K::MOUSE_UP: return out + "mouse up " + std::string(mouseButtonName(e.mouseButton));
    // The cast matters: to_string of the double 3 gives "3.000000", which the parser refuses as a
    // step count.
    case K::MOUSE_WHEEL: return out + "mouse wheel " + std::to_string(static_cast<int>(e.value));
    case K::PAD_CONNECT: return out + "pad connect " + std::to_string(e.pad);
    case K::PAD_DISCONNECT: return out + "pad disconnect " + std::to_string(e.pad);
    case K::PAD_BUTTON_DOWN:
      return out + "pad button down " + std::to_string(e.pad) + " " + std::string(gamepadInputName(e.button));
    case K::PAD_BUTTON_UP:
      return out + "pad button up " + std::to_string(e.pad) + " " + std::string(gamepadInputName(e.button));
    case K::WINDOW_FOCUS_LOST: return out + "window focus lost";
    case K::WINDOW_FOCUS_GAINED: return out + "window focus gained";
    case K::WINDOW_RESIZE: return out + "window resize " + std::to_string(e.x) + " " + std::to_string(e.y);
    case K::PAD_AXIS: {
      char buf[32];
      // Four decimals, so an axis value may come back slightly changed: 0.12345678 is written as
      // 0.1235.
      std::snprintf(buf, sizeof buf, "%.4f", e.value);
      return out + "pad axis " + std::to_string(e.pad) + " " + std::string(gamepadAxisName(e.axis)) + " " + buf;
    }
  }
  return out;
}

// Writes the events in stored order, one a line, so parsing the text keeps the order within a
// frame. Comments and skipped lines of a loaded file are not kept.
std::string InputScript::toText() const {
  std::string out;
  for (const auto& e : events_) out += format(e) + "\n";
  return out;
}

bool InputScript::save(const std::string& path) const {
  std::string why;
  if (!files::write(path, toText(), why)) {
    log::trace("input: cannot write " + path + " (" + why + ")");
    return false;
  }
  return true;
}

void InputScript::append(const InputEvent& e) {
  // Keep frame order; events of one frame stay in the order given.
  auto it = std::upper_bound(events_.begin(), events_.end(), e.frame,
                             [](std::uint64_t f, const InputEvent& x) { return f < x.frame; });
  // The position found is the first event of a later frame: adding frame 5 to frames 1, 5, 8 puts
  // it between 5 and 8. The search needs events_ to be sorted already.
  events_.insert(it, e);
}

// Returns copies in the order they were added; a frame without events gives an empty vector.
std::vector<InputEvent> InputScript::eventsAt(std::uint64_t frame) const {
  std::vector<InputEvent> out;
  for (const auto& e : events_) {
    if (e.frame == frame) out.push_back(e);
  }
  return out;
}

// The last event has the highest frame because events_ is kept sorted. An empty script gives 0,
// which parse does not accept as a frame number.
std::uint64_t InputScript::lastFrame() const { return events_.empty() ? 0 : events_.back().frame; }

}  // namespace flx
