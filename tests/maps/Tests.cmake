# The map checker of the runner on fixture maps and the shipped levels, the editor's files written
# from the game's table of object types, and the map tools (tile set, palette, drafting).
qh_add_test(maps_tests
  SOURCES maps/EditorFilesTest.cpp maps/MapCheckTest.cpp
  LIBS quiverhold_sim)
add_test(NAME MapCheckPassesTheShippedLevels
  COMMAND $<TARGET_FILE:quiverhold-sim> --check-map assets/maps/level1_map.tmx assets/maps/level2_map.tmx
          assets/maps/level3_map.tmx
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  add_test(NAME MapTools COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/maps/test_maps.py
           WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
endif()
