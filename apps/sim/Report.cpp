// The report's run and menu fields; the level's are in LevelReport.cpp.
#include "Report.h"

#include "HelpState.h"
#include "LevelHook.h"
#include "engine/audio/SoundFrontEnd.h"
#include "engine/core/G.h"
#include "engine/core/Game.h"
#include "engine/core/Group.h"
#include "engine/core/Log.h"
#include "engine/core/State.h"
#include "engine/text/BitmapText.h"
#include "ui/MenuNav.h"
#include "ui/PixelButton.h"

namespace sim {
namespace {

// Builds the run's report as one ordered JSON object, reading the global game state without
// changing it. buildReport fills the keys in turn from small helpers, takes the menu entry from
// the current state's MenuNav, and hands the object to addLevelFields for the rest. A value that
// does not apply is written as null rather than left out, while a list without entries stays an
// empty array, because each list starts as Json::array().
Json switchesField(const std::vector<flx::SwitchRecord>& switches) {
  Json out = Json::array();
  for (const auto& s : switches) out.push_back({{"frame", s.frame}, {"target", s.target}});
  return out;
}

// Copies the lines from index `from` on, so a caller can leave out what was logged before its run;
// a `from` at or past the end gives an empty array.
Json logField(std::size_t from) {
  const auto& lines = flx::log::lines();
  Json out = Json::array();
  for (std::size_t i = from; i < lines.size(); ++i) out.push_back(lines[i]);
  return out;
}

// Every sound started, with the volume and pan the mixer was given and the volume it asked for
// before the copies started with it shared.
Json soundsField() {
  Json out = Json::array();
  for (const auto& e : flx::G::sound.log()) {
    out.push_back({{"frame", e.frame},
                   {"path", e.path},
                   {"music", e.music},
                   {"volume", e.volume},
                   {"pan", e.pan},
                   {"requested", e.requested}});
  }
  return out;
}

}  // namespace

Json menuEntry(const ui::MenuNav* nav) {
  if (nav == nullptr) return nullptr;
  Json buttons = Json::array();
  for (const ui::PixelButton* b : nav->buttons) {
    buttons.push_back({{"label", b->label->text}, {"status", b->status()}, {"focused", b->focused}});
  }
  Json focused = nullptr;
  // A negative selection means no button has the focus, and the name then stays null while the
  // index is still reported.
  if (nav->selected >= 0) focused = nav->buttons[static_cast<std::size_t>(nav->selected)]->label->text;
  return {{"selected", nav->selected}, {"focused", focused}, {"buttons", buttons}};
}

namespace {

// Whether the help screen shows its gamepad panel; null on every other screen.
Json gamepadHelpField() {
  // The cast gives null for a missing state as well as for another screen, so one test covers
  // both.
  const auto* help = dynamic_cast<const HelpState*>(flx::G::state());
  if (help == nullptr || help->gamepadHelp == nullptr) return nullptr;
  return help->gamepadHelp->visible;
}

}  // namespace

Json buildReport(const flx::Game& game, std::size_t logStart, const std::vector<flx::SwitchRecord>& switches) {
  Json r;
  // Json is ordered_json, so the order of these assignments is the order of the keys in the
  // output.
  r["frames"] = game.frame();
  const flx::State* state = flx::G::state();
  r["state"] = state != nullptr ? Json(state->className()) : Json(nullptr);
  r["level"] = currentLevel() > 0 ? Json(currentLevel()) : Json(nullptr);
  r["switches"] = switchesField(switches);
  r["log"] = logField(logStart);
  r["sounds"] = soundsField();
  const auto& c = flx::G::camera;
  r["camera"] = {{"x", c.scroll.x}, {"y", c.scroll.y}, {"zoom", c.zoom}};
  const auto& b = flx::G::worldBounds;
  r["worldBounds"] = {{"x", b.x}, {"y", b.y}, {"width", b.width}, {"height", b.height}};
  r["menu"] = menuEntry(state != nullptr ? ui::MenuNav::find(*state) : nullptr);
  r["gamepadHelp"] = gamepadHelpField();
  addLevelFields(r);
  return r;
}

}  // namespace sim
