qh_add_test(e2e_sim_tests
  SOURCES e2e/SimRunnerTest.cpp
  LIBS quiverhold_sim)
qh_add_test(e2e_fighters_tests
  SOURCES e2e/JimLevelOneTest.cpp
  LIBS quiverhold_game flx)
