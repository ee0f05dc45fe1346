# Allocation counts for --bench and the benchmarks: the counters, and the hook that feeds them
# (an empty stand-in under the sanitizers, which replace the allocator themselves, and on Windows
# and in the browser build, whose C runtimes have no glibc entry points to forward to).
add_library(qh_alloc_count STATIC sim/AllocCount.cpp)
target_include_directories(qh_alloc_count PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/sim)
target_link_libraries(qh_alloc_count PRIVATE qh_warnings)
if(QH_SANITIZE OR WIN32 OR EMSCRIPTEN)
  add_library(qh_alloc_hook INTERFACE)
else()
  add_library(qh_alloc_hook OBJECT sim/AllocHook.cpp)
  target_link_libraries(qh_alloc_hook PUBLIC qh_alloc_count PRIVATE qh_warnings)
endif()
# The headless runner, split into a library so tests can drive it without a process.
find_package(nlohmann_json 3 REQUIRED)
add_library(quiverhold_sim STATIC sim/AudioOut.cpp sim/EditorFiles.cpp sim/LevelHook.cpp sim/LevelReport.cpp sim/LevelOverlay.cpp sim/MapCheck.cpp sim/MapWatch.cpp
                                  sim/Monkey.cpp sim/MonkeyCheck.cpp sim/MonkeyHands.cpp sim/RouteFinder.cpp sim/Report.cpp
                                  sim/SimBench.cpp sim/SimOptions.cpp sim/SimRunner.cpp sim/WavFile.cpp)
target_include_directories(quiverhold_sim PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/sim)
target_link_libraries(quiverhold_sim PUBLIC quiverhold_game qh_alloc_count nlohmann_json::nlohmann_json
                                     PRIVATE qh_warnings)
add_executable(quiverhold-sim sim/main.cpp)
target_link_libraries(quiverhold-sim PRIVATE quiverhold_sim qh_alloc_hook qh_warnings)
set_target_properties(quiverhold-sim PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QH_APP_DIR})
