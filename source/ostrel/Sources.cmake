list(APPEND QH_GAME_SOURCES
  ostrel/Arm.cpp
  ostrel/Arrow.cpp
  ostrel/ArrowUi.cpp
  ostrel/Bow.cpp
  ostrel/BowAutomatic.cpp
  ostrel/BowBasic.cpp
  ostrel/BowShotgun.cpp
  ostrel/BowTriple.cpp
  ostrel/Character.cpp
  ostrel/Controls.cpp
  ostrel/Door.cpp
  ostrel/Ladder.cpp
  ostrel/Player.cpp
  ostrel/StuckArrow.cpp
  ostrel/Sword.cpp
  ostrel/Tools.cpp)
