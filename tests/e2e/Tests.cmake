qh_add_test(e2e_sim_tests
  SOURCES e2e/SimRunnerTest.cpp
  LIBS quiverhold_sim)
