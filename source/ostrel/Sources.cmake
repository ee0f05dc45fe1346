list(APPEND QH_GAME_SOURCES
  ostrel/Arrow.cpp
  ostrel/ArrowUi.cpp
  ostrel/Bow.cpp
  ostrel/BowAutomatic.cpp
  ostrel/BowBasic.cpp
  ostrel/BowShotgun.cpp
  ostrel/BowTriple.cpp
  ostrel/Controls.cpp
  ostrel/StuckArrow.cpp
  ostrel/Tools.cpp)
