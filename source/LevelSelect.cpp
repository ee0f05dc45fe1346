// LevelSelect: the buttons over the level picture and the way into a level.
#include "LevelSelect.h"

#include <memory>
#include <vector>

#include "AssetPaths.h"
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
  level1Button = flx::make<ui::PixelButton>(370, 270, "Enter", [this] { launchLevel1(); });
  // Levels 2 and 3 share the row at y = 510, left and right, while level 1 sits alone above them
  // at 270.
  level2Button = flx::make<ui::PixelButton>(130, 510, "Enter", [this] { launchLevel2(); });
  level3Button = flx::make<ui::PixelButton>(600, 510, "Enter", [this] { launchLevel3(); });
  backButton = flx::make<ui::PixelButton>(370, 550, "Back", [this] { backMenu(); });
  add(level1Button);
  add(level2Button);
  add(level3Button);
  add(backButton);
  // The list repeats the order in which the buttons were added, with "Back" last. A new button has
  // to go in here too, or the navigation will not know it.
  add(flx::make<ui::MenuNav>(std::vector<ui::PixelButton*>{level1Button, level2Button, level3Button, backButton},
                             [this] { backMenu(); }));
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
