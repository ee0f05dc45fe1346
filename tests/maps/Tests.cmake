# The shipped level maps and the map tool: loader conventions, palette, regeneration and the route check.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  add_test(NAME MapTools COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/maps/test_maps.py
           WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
endif()
