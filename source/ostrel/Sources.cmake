list(APPEND QH_GAME_SOURCES
  ostrel/Arm.cpp
  ostrel/Character.cpp
  ostrel/Door.cpp
  ostrel/Ladder.cpp
  ostrel/Player.cpp
  ostrel/Sword.cpp)
