list(APPEND QH_GAME_SOURCES
  ostrel/Arm.cpp
  ostrel/Character.cpp
  ostrel/Controls.cpp
  ostrel/Door.cpp
  ostrel/Ladder.cpp
  ostrel/Player.cpp
  ostrel/Sword.cpp
  ostrel/Tools.cpp)
