// --watch: the level's map reloaded when it is saved, or the checker's messages on screen.
#include "MapWatch.h"

#include <system_error>

#include "MapCheck.h"
#include "PlayState.h"
#include "engine/core/Assets.h"
#include "engine/core/G.h"
#include "engine/core/Log.h"
#include "engine/gfx/Renderer.h"
#include "engine/platform/Files.h"
#include "engine/text/BitmapText.h"

namespace {

// The file is also read again this often (frames, half a second) whatever its time stamp says:
// a save within the file clock's resolution of the one before, of the same size, changes neither.
constexpr std::uint64_t RECHECK_FRAMES = 30;
constexpr std::size_t SHOWN_LINES = 14;
constexpr std::size_t LINE_CHARACTERS = 128;
constexpr double BANNER_TOP = 104;  // px, under the HUD


// Long messages broken at spaces to fit the picture's width in the pixel font.
std::vector<std::string> wrapped(const std::string& line) {
  std::vector<std::string> out;
  std::string rest = line;
  while (rest.size() > LINE_CHARACTERS) {
    std::size_t cut = rest.rfind(' ', LINE_CHARACTERS);
    if (cut == std::string::npos || cut == 0) cut = LINE_CHARACTERS;
    out.push_back(rest.substr(0, cut));
    rest = "    " + rest.substr(cut + (rest[cut] == ' ' ? 1 : 0));
  }
  out.push_back(rest);
  return out;
}

}  // namespace

MapWatch::MapWatch(int level, std::string assetPath, std::ostream* errors)
    : level_(level), assetPath_(std::move(assetPath)), file_(flx::assets::fullPath(assetPath_)), errors_(errors) {
  flx::log::trace("watch: watching " + file_);
  seen_ = stamp();
  if (auto text = read()) {
    lastText_ = *text;
    // The level starts from this text as the game reads it; a map the checker would reject
    // still runs, with its messages shown from the start.
    flx::assets::replaceText(assetPath_, *text);
    const MapCheck::Result result = MapCheck::checkText(*text, file_);
    messages_ = result.problems;
    total_ = result.total;
    if (!messages_.empty()) say("watch: the map checker finds " + counted() + " in " + file_);
    for (const std::string& m : messages_) say("map check: problem: " + m);
  }
}

void MapWatch::say(const std::string& line) {
  flx::log::trace(line);
  if (errors_ != nullptr) *errors_ << line << "\n" << std::flush;
}

std::string MapWatch::counted() const {
  return std::to_string(total_) + (total_ == 1 ? " problem" : " problems");
}

std::optional<std::string> MapWatch::read() {
  std::string why;
  auto text = flx::files::read(file_, why);
  if (text) {
    unreadable_ = false;
    return text;
  }
  if (!unreadable_) {
    // Whatever comes back is checked afresh, the same text as before included.
    lastText_.clear();
    messages_ = {"cannot read " + file_ + " (" + why + "): is --root right? The map is watched until it is there"};
    total_ = 1;
    say("watch: " + messages_.front());
  }
  unreadable_ = true;
  return std::nullopt;
}

MapWatch::~MapWatch() = default;

std::optional<MapWatch::Stamp> MapWatch::stamp() const {
  std::error_code ec;
  const auto time = std::filesystem::last_write_time(file_, ec);
  if (ec) return std::nullopt;
  const auto size = std::filesystem::file_size(file_, ec);
  if (ec) return std::nullopt;
  return Stamp{time, size};
}

void MapWatch::poll() {
  ++polls_;
  const std::optional<Stamp> now = stamp();
  const bool changed = now != seen_;
  if (!changed && polls_ % RECHECK_FRAMES != 0) return;
  seen_ = now;
  if (auto text = read()) take(*text, true);
}

void MapWatch::refresh() {
  seen_ = stamp();
  if (auto text = read()) take(*text, false);
}

void MapWatch::take(const std::string& text, bool restart) {
  if (text == lastText_) return;
  lastText_ = text;
  const MapCheck::Result result = MapCheck::checkText(text, file_);
  if (!result.problems.empty()) {
    messages_ = result.problems;
    total_ = result.total;
    say("watch: the map checker rejects the save of " + file_ + " (" + counted() + "); the last good level goes on");
    for (const std::string& m : messages_) say("map check: problem: " + m);
    return;
  }
  messages_.clear();
  flx::assets::replaceText(assetPath_, text);
  ++reloads_;
  flx::log::trace("watch: reloaded " + file_);
  if (restart) flx::G::switchState(std::make_unique<PlayState>(level_));
}

std::string MapWatch::bannerText() const {
  if (messages_.empty()) return {};
  std::string shown = unreadable_ ? "The watched map cannot be read:"
                                  : "The map checker rejected the last save of " + assetPath_ + "; the last good level goes on:";
  // Whole messages only, one line kept for the count: a message cut mid-sentence reads as a
  // different one.
  std::size_t lines = 1;
  std::size_t messagesShown = 0;
  for (const std::string& m : messages_) {
    const std::vector<std::string> parts = wrapped(m);
    if (lines + parts.size() > SHOWN_LINES - 1) break;
    for (const std::string& part : parts) shown += "\n" + part;
    lines += parts.size();
    ++messagesShown;
  }
  if (messagesShown < messages_.size()) shown += "\n(" + counted() + " in all; the terminal lists them)";
  return shown;
}

void MapWatch::draw() {
  if (messages_.empty()) return;
  const std::string shown = bannerText();
  if (!text_) {
    // Below the HUD (the bows, the bow's name and arrows), which stays in sight.
    text_ = std::make_unique<flx::BitmapText>(8, BANNER_TOP + 8);
    text_->scrollFactor.set(0, 0);
    text_->textColor = flx::Color(0xFFFFD0C0u);
    text_->borderStyle = flx::TextBorder::SHADOW;
  }
  text_->text = shown;
  text_->refresh();
  flx::render::fillRect(flx::Rect(0, BANNER_TOP, flx::G::width, text_->height + 16), flx::Color(0xC0200000u));
  text_->draw();
}
