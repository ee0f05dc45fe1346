qh_add_test(e2e_sim_tests
  SOURCES e2e/SimRunnerTest.cpp
  LIBS quiverhold_sim)
# The menus walked from start-up into level 2 by a recorded script.
qh_add_test(e2e_menu_tests
  SOURCES e2e/MenuWalkTest.cpp
  LIBS quiverhold_sim)
