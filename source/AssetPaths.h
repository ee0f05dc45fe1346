// Every asset file of the game, one constant a file (its name with "." as "__"), and the full list.
#pragma once

#include <array>
#include <string_view>

// The names keep the file names as they are, so a constant is found by the file it stands for.
struct AssetPaths final {
  // The paths are relative, use forward slashes and start at the assets folder. Each constant
  // views a string literal, which lives for the whole run and ends in a null character, so the
  // view can be stored freely and its data() handed to a C function, provided it has not been
  // shortened first.
  static constexpr std::string_view arrow__png = "assets/images/arrow.png";
  // A single underscore comes from the file name and the double one marks the dot: arrow_fire.png
  // gives arrow_fire__png. Renaming a file means changing the constant, its path and its entry in
  // allFiles together; uses of the old name then stop compiling instead of failing at load time.
  static constexpr std::string_view arrow_fire__png = "assets/images/arrow_fire.png";
  static constexpr std::string_view backdrop_spooky__png = "assets/images/backdrop_spooky.png";
  static constexpr std::string_view birbfly__png = "assets/images/birbfly.png";
  static constexpr std::string_view bow_arm__png = "assets/images/bow_arm.png";
  static constexpr std::string_view bow_arm_automatic__png = "assets/images/bow_arm_automatic.png";
  static constexpr std::string_view bow_arm_shotgun__png = "assets/images/bow_arm_shotgun.png";
  static constexpr std::string_view bow_arm_triple__png = "assets/images/bow_arm_triple.png";
  static constexpr std::string_view bow_automatic_ui__png = "assets/images/bow_automatic_ui.png";
  static constexpr std::string_view bow_shotgun_ui__png = "assets/images/bow_shotgun_ui.png";
  static constexpr std::string_view bow_triple_ui__png = "assets/images/bow_triple_ui.png";
  static constexpr std::string_view bow_ui__png = "assets/images/bow_ui.png";
  static constexpr std::string_view campfire__png = "assets/images/campfire.png";
  static constexpr std::string_view cloud__png = "assets/images/cloud.png";
  static constexpr std::string_view crank__png = "assets/images/crank.png";
  static constexpr std::string_view crown__png = "assets/images/crown.png";
  // InitState loads this with an offset of -7 on both axes, which puts the hot spot on pixel (7,
  // 7). A new image with its tip elsewhere needs new CURSOR_OFFSET values too.
  static constexpr std::string_view cursor__png = "assets/images/cursor.png";
  static constexpr std::string_view curtain__png = "assets/images/curtain.png";
  static constexpr std::string_view door__png = "assets/images/door.png";
  static constexpr std::string_view drawbridge__png = "assets/images/drawbridge.png";
  static constexpr std::string_view drone__png = "assets/images/drone.png";
  static constexpr std::string_view enemy__png = "assets/images/enemy.png";
  static constexpr std::string_view enemy_archer__png = "assets/images/enemy_archer.png";
  static constexpr std::string_view flame_particle__png = "assets/images/flame_particle.png";
  static constexpr std::string_view glock__png = "assets/images/glock.png";
  static constexpr std::string_view help__png = "assets/images/help.png";
  static constexpr std::string_view horse__png = "assets/images/horse.png";
  // LevelSelect places its buttons over this picture at fixed pixel positions, so moving a scene
  // within the image means moving the matching button in the code.
  static constexpr std::string_view level__png = "assets/images/level.png";
  // The folder is not part of a constant's name, only the extension is. This one and menu__mp3 can
  // coexist, but a second menu.png in another folder would declare the same name twice and not
  // compile.
  static constexpr std::string_view menu__png = "assets/images/menu.png";
  static constexpr std::string_view mountains__png = "assets/images/mountains.png";
  static constexpr std::string_view painting__png = "assets/images/painting.png";
  static constexpr std::string_view particle_star__png = "assets/images/particle_star.png";
  static constexpr std::string_view player__png = "assets/images/player.png";
  static constexpr std::string_view player_old__png = "assets/images/player_old.png";
  static constexpr std::string_view rack__png = "assets/images/rack.png";
  // The capital P belongs to the file name. On a case-sensitive file system smoke_particle.png
  // would be a different file, so the spelling must match the disk exactly, as with tree2NoLeaves
  // and chainSaw.
  static constexpr std::string_view smoke_Particle__png = "assets/images/smoke_Particle.png";
  static constexpr std::string_view sword_arm__png = "assets/images/sword_arm.png";
  static constexpr std::string_view throne__png = "assets/images/throne.png";
  static constexpr std::string_view tirefire__png = "assets/images/tirefire.png";
  static constexpr std::string_view title__png = "assets/images/title.png";
  static constexpr std::string_view torch__png = "assets/images/torch.png";
  static constexpr std::string_view tree__png = "assets/images/tree.png";
  static constexpr std::string_view tree2__png = "assets/images/tree2.png";
  static constexpr std::string_view tree2NoLeaves__png = "assets/images/tree2NoLeaves.png";
  static constexpr std::string_view tree3__png = "assets/images/tree3.png";
  static constexpr std::string_view tree3NoLeaves__png = "assets/images/tree3NoLeaves.png";
  static constexpr std::string_view trees__png = "assets/images/trees.png";
  static constexpr std::string_view win_arrow__png = "assets/images/win_arrow.png";
  // TmxParser resolves relative paths from the map's own folder unless it is given a root path, so
  // moving a map also changes where the files it names are looked for.
  static constexpr std::string_view level1_map__tmx = "assets/maps/level1_map.tmx";
  // The one picture kept outside assets/images: it sits beside the maps, so a map can name it
  // without a folder.
  static constexpr std::string_view level1_tiles__png = "assets/maps/level1_tiles.png";
  static constexpr std::string_view level2_map__tmx = "assets/maps/level2_map.tmx";
  static constexpr std::string_view level3_map__tmx = "assets/maps/level3_map.tmx";
  // Sounds mix wav and mp3, and the extension is part of the name. Converting bell.mp3 to wav
  // turns bell__mp3 into bell__wav, and each use has to follow.
  static constexpr std::string_view arrow_fly__wav = "assets/sounds/arrow_fly.wav";
  static constexpr std::string_view arrow_hit__mp3 = "assets/sounds/arrow_hit.mp3";
  static constexpr std::string_view bell__mp3 = "assets/sounds/bell.mp3";
  static constexpr std::string_view bow_release__wav = "assets/sounds/bow_release.wav";
  static constexpr std::string_view bridge__mp3 = "assets/sounds/bridge.mp3";
  static constexpr std::string_view chainSaw__wav = "assets/sounds/chainSaw.wav";
  static constexpr std::string_view chainSaw2__wav = "assets/sounds/chainSaw2.wav";
  // Numbered files are separate constants with no lookup from number to path. Code that picks one
  // by index needs its own table, and a fourth charge sound would have to be added there as well
  // as here.
  static constexpr std::string_view charge1__wav = "assets/sounds/charge1.wav";
  static constexpr std::string_view charge2__wav = "assets/sounds/charge2.wav";
  static constexpr std::string_view charge3__wav = "assets/sounds/charge3.wav";
  static constexpr std::string_view click__wav = "assets/sounds/click.wav";
  // A text file among the sounds. It is in allFiles too, so code that walks the list has to go by
  // the extension and not take everything under assets/sounds for audio.
  static constexpr std::string_view credits__txt = "assets/sounds/credits.txt";
  static constexpr std::string_view crown_get__mp3 = "assets/sounds/crown_get.mp3";
  static constexpr std::string_view enemy_hey__mp3 = "assets/sounds/enemy_hey.mp3";
  static constexpr std::string_view enemy_hu__wav = "assets/sounds/enemy_hu.wav";
  static constexpr std::string_view enemy_oof__wav = "assets/sounds/enemy_oof.wav";
  static constexpr std::string_view enemy_ugh__wav = "assets/sounds/enemy_ugh.wav";
  static constexpr std::string_view flesh_hit__mp3 = "assets/sounds/flesh_hit.mp3";
  static constexpr std::string_view jim_saying1__mp3 = "assets/sounds/jim_saying1.mp3";
  static constexpr std::string_view jim_saying2__mp3 = "assets/sounds/jim_saying2.mp3";
  static constexpr std::string_view jim_saying3__mp3 = "assets/sounds/jim_saying3.mp3";
  static constexpr std::string_view jim_saying4__mp3 = "assets/sounds/jim_saying4.mp3";
  static constexpr std::string_view menu__mp3 = "assets/sounds/menu.mp3";
  static constexpr std::string_view win__wav = "assets/sounds/win.wav";
  static constexpr std::string_view woosh__wav = "assets/sounds/woosh.wav";

  // The list repeats the constants in their declaration order: images, maps, sounds. It has to
  // stay below them, because a static member's initializer can only use names already declared.
  // The size is written by hand and must grow with the list: a 78th entry with the size left at 77
  // does not compile, but a size larger than the number of entries does, and fills the rest with
  // empty views that would be taken for paths.
  static constexpr std::array<std::string_view, 77> allFiles = {
      arrow__png,
      arrow_fire__png,
      backdrop_spooky__png,
      birbfly__png,
      bow_arm__png,
      bow_arm_automatic__png,
      bow_arm_shotgun__png,
      bow_arm_triple__png,
      bow_automatic_ui__png,
      bow_shotgun_ui__png,
      bow_triple_ui__png,
      bow_ui__png,
      campfire__png,
      cloud__png,
      crank__png,
      crown__png,
      cursor__png,
      curtain__png,
      door__png,
      drawbridge__png,
      drone__png,
      enemy__png,
      enemy_archer__png,
      flame_particle__png,
      glock__png,
      help__png,
      horse__png,
      level__png,
      menu__png,
      mountains__png,
      painting__png,
      particle_star__png,
      player__png,
      player_old__png,
      rack__png,
      smoke_Particle__png,
      sword_arm__png,
      throne__png,
      tirefire__png,
      title__png,
      torch__png,
      tree__png,
      tree2__png,
      tree2NoLeaves__png,
      tree3__png,
      tree3NoLeaves__png,
      trees__png,
      win_arrow__png,
      level1_map__tmx,
      level1_tiles__png,
      level2_map__tmx,
      level3_map__tmx,
      arrow_fly__wav,
      arrow_hit__mp3,
      bell__mp3,
      bow_release__wav,
      bridge__mp3,
      chainSaw__wav,
      chainSaw2__wav,
      charge1__wav,
      charge2__wav,
      charge3__wav,
      click__wav,
      credits__txt,
      crown_get__mp3,
      enemy_hey__mp3,
      enemy_hu__wav,
      enemy_oof__wav,
      enemy_ugh__wav,
      flesh_hit__mp3,
      jim_saying1__mp3,
      jim_saying2__mp3,
      jim_saying3__mp3,
      jim_saying4__mp3,
      menu__mp3,
      win__wav,
      woosh__wav,
  };

  // The members are all static and are reached as AssetPaths::name, so there is no use for an
  // object, and declaring one is a compile error.
  AssetPaths() = delete;
};
