# The committed sound files, loaded through SDL_mixer exactly as the game loads them.
qh_add_test(sound_asset_tests
  SOURCES assets/SoundFilesTest.cpp
  LIBS PkgConfig::SDL2 flx_core)
target_include_directories(sound_asset_tests PRIVATE ${PROJECT_SOURCE_DIR}/source)

# The generators' own logic (note-list parsing, loop rendering, levels), without their external tools.
find_package(Python3 COMPONENTS Interpreter QUIET)
if(Python3_Interpreter_FOUND)
  add_test(NAME SoundTools
    COMMAND ${Python3_EXECUTABLE} -m unittest discover -s ${PROJECT_SOURCE_DIR}/tools/sound -p "test_*.py")
endif()
