# The headless runner, split into a library so tests can drive it without a process.
add_library(quiverhold_sim STATIC sim/LevelHook.cpp sim/Monkey.cpp sim/SimOptions.cpp sim/SimRunner.cpp)
target_include_directories(quiverhold_sim PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/sim)
target_link_libraries(quiverhold_sim PUBLIC quiverhold_game PRIVATE qh_warnings)
add_executable(quiverhold-sim sim/main.cpp)
target_link_libraries(quiverhold-sim PRIVATE quiverhold_sim qh_warnings)
set_target_properties(quiverhold-sim PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QH_APP_DIR})
