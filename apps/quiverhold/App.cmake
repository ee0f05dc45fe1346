add_executable(quiverhold quiverhold/main.cpp)
target_link_libraries(quiverhold PRIVATE quiverhold_game qh_warnings)
set_target_properties(quiverhold PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QH_APP_DIR} ENABLE_EXPORTS ON)
