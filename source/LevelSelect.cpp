// LevelSelect: the buttons over the level picture and the way into a level.
#include "LevelSelect.h"

#include <iterator>
#include <memory>
#include <vector>

#include "AssetPaths.h"
#include "Levels.h"
#include "MenuState.h"
#include "PlayState.h"
#include "engine/audio/Sound.h"
#include "engine/audio/SoundFrontEnd.h"
#include "engine/core/G.h"
#include "engine/core/Make.h"
#include "engine/core/Sprite.h"
#include "ui/MenuNav.h"
#include "ui/PixelButton.h"

void LevelSelect::create() {
  backgroundImage = flx::make<flx::Sprite>(0, 0, AssetPaths::level__png);
  add(backgroundImage);
  // Each "Enter" sits under its level's framed scene in the picture; "Back" under the banner.
  std::vector<ui::PixelButton*> buttons;
  for (const LevelEntry& level : Levels::all()) {
    const int number = level.number;
    auto* button = flx::make<ui::PixelButton>(level.previewX, level.previewY, "Enter", [number] { launchLevel(number); });
    add(button);
    buttons.push_back(button);
  }
  // The picture frames three scenes; the fields name those three buttons.
  ui::PixelButton** named[] = {&level1Button, &level2Button, &level3Button};
  for (std::size_t i = 0; i < std::size(named) && i < buttons.size(); ++i) *named[i] = buttons[i];
  backButton = flx::make<ui::PixelButton>(370, 550, "Back", [this] { backMenu(); });
  add(backButton);
  buttons.push_back(backButton);
  add(flx::make<ui::MenuNav>(std::move(buttons), [this] { backMenu(); }));
}

// Stops the music, if there is any, before the level is requested. The level number goes to
// PlayState unchecked; the callers here pass 1 to 3.
void LevelSelect::launchLevel(int level) {
  if (flx::Sound* music = flx::G::sound.music) music->stop();
  flx::G::switchState(std::make_unique<PlayState>(level));
}

void LevelSelect::launchLevel1() { launchLevel(1); }
void LevelSelect::launchLevel2() { launchLevel(2); }
void LevelSelect::launchLevel3() { launchLevel(3); }

// Unlike launchLevel, this leaves the music alone, so going back to the menu does not cut it off
// here.
void LevelSelect::backMenu() { flx::G::switchState(std::make_unique<MenuState>()); }
