# Fuzz targets. Every build has fuzz_replay_NAME, which replays the committed corpus
# tests/fuzz/corpus/NAME (seeds and the crash inputs once found) through the entry point as a
# test. With clang and -DQH_FUZZ=ON, fuzz_NAME is the libFuzzer executable scripts/fuzz.sh runs.
function(qh_add_fuzz name source)
  cmake_parse_arguments(F "" "" "LIBS" ${ARGN})
  add_executable(fuzz_replay_${name} fuzz/${source} fuzz/Replay.cpp)
  target_link_libraries(fuzz_replay_${name} PRIVATE ${F_LIBS} qh_warnings)
  target_include_directories(fuzz_replay_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  add_test(NAME fuzz_replay_${name}
    COMMAND fuzz_replay_${name} ${PROJECT_SOURCE_DIR}/tests/fuzz/corpus/${name}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(fuzz_replay_${name} PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
  if(QH_FUZZ)
    add_executable(fuzz_${name} fuzz/${source})
    target_link_libraries(fuzz_${name} PRIVATE ${F_LIBS} qh_warnings)
    target_include_directories(fuzz_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  endif()
endfunction()

qh_add_fuzz(map MapFuzz.cpp LIBS flx_tiles)
qh_add_fuzz(script ScriptFuzz.cpp LIBS flx_core)
qh_add_fuzz(manifest ManifestFuzz.cpp LIBS flx_core)
qh_add_fuzz(image ImageFuzz.cpp LIBS flx_core)
