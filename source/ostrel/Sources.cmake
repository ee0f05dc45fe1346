list(APPEND QH_GAME_SOURCES
  ostrel/Arrow.cpp
  ostrel/ArrowUi.cpp
  ostrel/Bow.cpp
  ostrel/BowAutomatic.cpp
  ostrel/BowBasic.cpp
  ostrel/BowShotgun.cpp
  ostrel/BowTriple.cpp
  ostrel/StuckArrow.cpp)
